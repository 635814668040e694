<?xml version="1.0" encoding="UTF-8"?>
<!-- A tile set whose picture was never saved next to it. -->
<tileset version="1.10" name="lost" tilewidth="32" tileheight="32" tilecount="4" columns="2">
 <image source="lost.png" width="64" height="64"/>
</tileset>
