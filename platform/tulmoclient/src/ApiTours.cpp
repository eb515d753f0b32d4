// Stored tour groups and tour projects.
#include "CLibrary.h"
#include "RecordText.h"
#include "TestSwitches.h"

using namespace tulmo;

namespace {

bool projectFits(const tagTulmo_ProjectInfo &p)
{
    return fieldFits(p.name) && p.windowCount >= 0 && p.windowCount <= Tulmo_MaxProjectWindows;
}

} // namespace

int Tulmo_Client_GetTourGroupCount()
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    return lib ? lib->store().tourGroupCount() : 0;
}

int Tulmo_Client_GetFirstTourGroup(Tulmo_TourGroupInfo *group)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return group ? lib->store().firstTourGroup(group) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_GetNextTourGroup(Tulmo_TourGroupInfo *group)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return group ? lib->store().nextTourGroup(group) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_AppendTourGroup(Tulmo_TourGroupInfo *group)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!group || !fieldFits(group->name))
        return Tulmo_Err_InvalidParam;
    return lib->store().appendTourGroup(group);
}

int Tulmo_Client_RemoveTourGroup(int group)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    return lib ? lib->store().removeTourGroup(group) : int(Tulmo_Err_Unknown);
}

int Tulmo_Client_GetTourGroup(int group, Tulmo_TourGroupInfo *info)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return info ? lib->store().tourGroup(group, info) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_EditTourGroup(int group, Tulmo_TourGroupInfo *info)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!info || !fieldFits(info->name))
        return Tulmo_Err_InvalidParam;
    return lib->store().editTourGroup(group, *info);
}

int Tulmo_Client_GetTourProjectsCountByGroupID(int group)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    return lib ? lib->store().tourProjectCount(group) : 0;
}

int Tulmo_Client_GetFirstTourProject(tagTulmo_ProjectInfo *project)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return project ? lib->store().firstTourProject(project) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_GetNextTourProject(tagTulmo_ProjectInfo *project)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return project ? lib->store().nextTourProject(project) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_AppendTourProject(tagTulmo_ProjectInfo *project)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!project || !projectFits(*project))
        return Tulmo_Err_InvalidParam;
    return lib->store().appendTourProject(project);
}

int Tulmo_Client_RemoveTourProject(int project)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    return lib ? lib->store().removeTourProject(project) : int(Tulmo_Err_Unknown);
}

int Tulmo_Client_GetTourProject(int project, tagTulmo_ProjectInfo *info)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    return info ? lib->store().tourProject(project, info) : int(Tulmo_Err_InvalidParam);
}

int Tulmo_Client_EditTourProject(int project, tagTulmo_ProjectInfo *info)
{
    TULMO_ENTRY_GUARD();
    CLibraryAccess lib;
    if (!lib)
        return Tulmo_Err_Unknown;
    if (!info || !projectFits(*info))
        return Tulmo_Err_InvalidParam;
    return lib->store().editTourProject(project, *info);
}
