using System;
using VornaEngine;

// The message dialog's behaviour as the scene bootstrap sets it up.
public interface IMessageDialog
{
    void Setup(string title, string text, string buttonLabel, Texture picture, Action<string> callback);
}
