using System;
using System.Collections.Generic;
using Tavrix;

namespace Services.Social
{
// Runs an action once a login session (and, when asked for, publish permission) exists, logging
// the user in first. One guard waits at a time: a new one drops the one waiting, so a login never
// runs two actions. A guard leaves the manager's events when it is done, whatever the outcome.
public class FacebookSessionGuard
{
    public const string PublishPermission = "publish_actions";
    public const string SecondPublishPermission = "publish_stream";
    const int DefaultAudience = 30;

    static FacebookSessionGuard current;

    readonly Action action;
    readonly bool requirePublish;
    bool subscribed;

    public static FacebookSessionGuard Current
    {
        get {
            return current;
        }
    }

    public FacebookSessionGuard(bool requirePublish, Action action)
    {
        if (current != null)
            current.CleanUp();
        current = this;
        this.requirePublish = requirePublish;
        this.action = action;
        FacebookManager.SessionOpenedEvent += OnSessionOpened;
        FacebookManager.LoginFailedEvent += OnFailed;
        if (requirePublish)
        {
            FacebookManager.ReauthorizationSucceededEvent += OnReauthorized;
            FacebookManager.ReauthorizationFailedEvent += OnFailed;
        }
        subscribed = true;
    }

    public void Start()
    {
        FacebookBinding.Login();
    }

    void OnSessionOpened()
    {
        if (requirePublish && !HasPublishPermission())
        {
            FacebookBinding.ReauthorizeWithPublishPermissions(
                new[] { SecondPublishPermission, PublishPermission }, DefaultAudience);
            return;
        }
        Run();
    }

    void OnReauthorized()
    {
        Run();
    }

    void OnFailed(TvxError error)
    {
        CleanUp();
    }

    void Run()
    {
        try
        {
            if (action != null)
                action();
        }
        finally
        {
            CleanUp();
        }
    }

    void CleanUp()
    {
        if (subscribed)
        {
            FacebookManager.SessionOpenedEvent -= OnSessionOpened;
            FacebookManager.LoginFailedEvent -= OnFailed;
            if (requirePublish)
            {
                FacebookManager.ReauthorizationSucceededEvent -= OnReauthorized;
                FacebookManager.ReauthorizationFailedEvent -= OnFailed;
            }
            subscribed = false;
        }
        if (current == this)
            current = null;
    }

    static bool HasPublishPermission()
    {
        IList<object> permissions = FacebookBinding.GetSessionPermissions();
        return permissions != null && permissions.Contains(PublishPermission);
    }
}
}
