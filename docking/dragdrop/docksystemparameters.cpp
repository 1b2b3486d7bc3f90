/*
 * Reads and writes the setting through a replaceable backend; with none installed, calls go to an
 * in-process flag that starts on.
 */
#include "docksystemparameters_p.h"

namespace {

class ProcessBackend : public DockSystemParameters::Backend
{
public:
    bool dragFullWindows(bool *on) override
    {
        *on = m_on;
        return true;
    }
    bool setDragFullWindows(bool on) override
    {
        m_on = on;
        return true;
    }

private:
    bool m_on = true;
};

ProcessBackend s_processBackend;
DockSystemParameters::Backend *s_backend = nullptr;

// Looked up on each call, so a change by setBackend() takes effect at once.
DockSystemParameters::Backend *backend()
{
    return s_backend != nullptr ? s_backend : &s_processBackend;
}

} // namespace

// A null on fails without reaching the backend.
bool DockSystemParameters::dragFullWindows(bool *on)
{
    return on != nullptr && backend()->dragFullWindows(on);
}

bool DockSystemParameters::setDragFullWindows(bool on)
{
    return backend()->setDragFullWindows(on);
}

void DockSystemParameters::setBackend(Backend *backend)
{
    s_backend = backend;
}
