// Included by the generated module code of every module.
#ifndef FEATUREPAUSE_H
#define FEATUREPAUSE_H

#include <basewrapper.h>

// Unless PYSIDE6_OPTION_LAZY makes every module lazy, the runtime makes all
// of a module's classes while the module is imported, before the module's
// signature texts are registered. In a program that selected a __feature__
// (snake_case, true_property) the runtime would switch the dictionary of
// each class made meanwhile, and turning a getter into a property asks for
// the getter's signature, which does not exist yet: the import ended the
// process. The switching waits for the end of the import, as it does when a
// class is made lazily; the classes get their feature dictionaries on first
// use.
class OrvFeatureSwitchPause
{
public:
    OrvFeatureSwitchPause() : m_saved(initSelectableFeature(nullptr)) { }
    ~OrvFeatureSwitchPause() { initSelectableFeature(m_saved); }

    OrvFeatureSwitchPause(const OrvFeatureSwitchPause &) = delete;
    OrvFeatureSwitchPause &operator=(const OrvFeatureSwitchPause &) = delete;

private:
    SelectableFeatureHook m_saved;
};

#endif // FEATUREPAUSE_H
