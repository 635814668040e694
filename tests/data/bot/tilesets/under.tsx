<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="under" tilewidth="32" tileheight="32" tilecount="35" columns="8">
 <image source="under.png" width="256" height="160"/>
 <tile id="0">
  <properties>
   <property name="sprite" value="tile_under_ground_top"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="sprite" value="tile_under_ground_top_l"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="sprite" value="tile_under_ground_top_r"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="sprite" value="tile_under_ground_top_lr"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="sprite" value="tile_under_ground"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="sprite" value="tile_under_ground_l"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="sprite" value="tile_under_ground_r"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="sprite" value="tile_under_ground_lr"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="sprite" value="tile_under_ground_bottom"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="sprite" value="tile_under_ground_bottom_l"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="sprite" value="tile_under_ground_bottom_r"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="sprite" value="tile_under_ledge_l"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="sprite" value="tile_under_ledge"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="sprite" value="tile_under_ledge_r"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="sprite" value="tile_under_brick"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="sprite" value="tile_under_block"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="sprite" value="tile_under_pipe_top_l"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="sprite" value="tile_under_pipe_top_r"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="sprite" value="tile_under_pipe_l"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="sprite" value="tile_under_pipe_r"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="sprite" value="tile_under_pipe1_top"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="sprite" value="tile_under_pipe1"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="sprite" value="tile_under_bush_l"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="sprite" value="tile_under_bush_r"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="sprite" value="tile_under_tuft"/>
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="sprite" value="tile_water_top_0"/>
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="sprite" value="tile_water"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="sprite" value="tile_lava_top_0"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="sprite" value="tile_lava"/>
  </properties>
 </tile>
 <tile id="29">
  <properties>
   <property name="sprite" value="tile_spikes"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="sprite" value="tile_cloud_l"/>
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="sprite" value="tile_cloud_m"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="sprite" value="tile_cloud_r"/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
   <property name="sprite" value="finish_pole"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
   <property name="sprite" value="finish_pole_top"/>
  </properties>
 </tile>
</tileset>
