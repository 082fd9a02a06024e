#pragma once
// What the background-loading thread tells the subsystems whose code its reads run: that it has
// started (before it reads anything) and that it is about to end. The scripting host attaches the
// thread to its runtime here, because reading script components makes managed objects. The null
// form does nothing. Install before the loading thread starts.

class ILoadingThreadListener
{
  public:
    virtual ~ILoadingThreadListener() = default;
    // On the loading thread.
    virtual void LoadingThreadStarted() {}
    virtual void LoadingThreadStopping() {}
};

// The installed listener, or the null form.
ILoadingThreadListener& GetLoadingThreadListener();
// Null restores the null form; answers the previous listener (null for the null form). The
// listener must outlive its installation.
ILoadingThreadListener* SetLoadingThreadListener(ILoadingThreadListener* listener);
