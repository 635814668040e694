<?xml version="1.0" encoding="UTF-8"?>
<!-- An older tileset file without columns or tilecount. -->
<tileset name="legacy" tilewidth="16" tileheight="16" spacing="1" margin="2">
 <image source="../images/terrain.png" width="71" height="37"/>
</tileset>
