<?xml version="1.0" encoding="UTF-8"?>
<!-- Lies outside confine/maps: only a map read with a wider root may use it. -->
<tileset name="outside" tilewidth="16" tileheight="16" tilecount="1" columns="1">
 <image source="outside.png" width="16" height="16"/>
</tileset>
