#pragma once
// The owner every configuration area is handed as its parent: the login's configuration manager.
class CConfigManagerBase
{
public:
    virtual unsigned long GetID() = 0;
    virtual void SetID(unsigned long loginId) = 0;

protected:
    ~CConfigManagerBase() = default;
};
