<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="terrain" tilewidth="16" tileheight="16" spacing="1" margin="2" tilecount="8" columns="4">
 <tileoffset x="0" y="4"/>
 <properties>
  <property name="style" value="grass"/>
 </properties>
 <image source="../images/terrain.png" trans="ff00ff" width="71" height="37"/>
 <tile id="5">
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="8" width="16" height="8"/>
  </objectgroup>
 </tile>
 <tile id="0" type="water">
  <properties>
   <property name="liquid" type="bool" value="true"/>
  </properties>
  <animation>
   <frame tileid="0" duration="100"/>
   <frame tileid="1" duration="200"/>
   <frame tileid="2" duration="100"/>
  </animation>
 </tile>
</tileset>
