<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<!-- The build brings this catalogue up to date with the program's texts (lupdate) in the build
     tree and compiles it (lrelease); translations entered here are kept. -->
<context>
    <name>CMainIni</name>
    <message>
        <source>CloudID</source>
        <translation>Cloud ID</translation>
    </message>
</context>
<context>
    <name>CAlarmPeriod</name>
    <message>
        <source>CAlarmPeriod</source>
        <translation>Period Setting</translation>
    </message>
</context>
<context>
    <name>CRegulationDomeCamera</name>
    <message>
        <source>CRegulationDomeCamera</source>
        <translation>Dome Camera Tracking</translation>
    </message>
</context>
<context>
    <name>CDomeCameraPresetPoint</name>
    <message>
        <source>CDomeCameraPresetPoint</source>
        <translation>Preset Shelter Areas</translation>
    </message>
</context>
<context>
    <name>CFaceDetectSelectAreaConfig</name>
    <message>
        <source>CFaceDetectSelectAreaConfig</source>
        <translation>Face Detect Area</translation>
    </message>
</context>
</TS>
