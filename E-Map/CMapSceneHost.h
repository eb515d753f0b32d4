#pragma once
// What a map scene asks of the view that owns it: the scene of a nested map it came across.
class TiXmlElement;

class CMapSceneHost
{
public:
    virtual ~CMapSceneHost() = default;
    // Creates (or refreshes) the scene of a Map element; bNew links it under Maps, bset shows it.
    virtual int setMapScene(TiXmlElement *nodeInfo, bool bNew = true, bool bset = true) = 0;
};
