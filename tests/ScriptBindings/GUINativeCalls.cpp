// What the C# GUI element tests set up natively: a 320 x 480 window, cameras with a GUI layer, GUI
// textures and texts on game objects of their own, wrappers made from the engine image (no
// scripting manager maps classes here), and the layer's render that takes queued changes in.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GUI/GUIElementRegistry.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUIText.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Textures/Texture2D.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <vector>

namespace
{
// Builds native GUI objects for managed tests and hands each back as a managed wrapper. The three
// Make calls for elements and layers share one path: a game object is created with its component,
// its instance ID goes into this list, and a wrapper is bound to the component. Calls that read,
// render or destroy go from the wrapper back to the native object. DestroyAll walks the list at
// the end. It holds IDs, not pointers, because a test may destroy an element earlier, and an ID
// can then still be looked up and found gone.
std::vector<int32_t> g_GUIObjects;

// Gives null when the image has no class of that name or no wrapper could be allocated. The class
// name is not compared with the object's own class, and MaterialWrapperOfATexture relies on that.
MonoObject* WrapperOf(Object* object, const char* className)
{
    MonoClass* klass = mono_class_from_name(GetScriptingEngineImage(), "VornaEngine", className);
    MonoObject* wrapper = klass != nullptr ? mono_object_new(GetScriptingRootDomain(), klass) : nullptr;
    return wrapper != nullptr ? BindScriptingObject(wrapper, object) : nullptr;
}

// className and T must name the same class: the component is created by name, but looked up by
// T::kClassID and dereferenced without a null test.
template <class T> T& MakeComponentObject(const char* name, const char* className)
{
    // A device already set is kept, so several Make calls in one test share it. DestroyAll unsets
    // it, and the next test's first Make call installs a new one.
    if (GetGfxDevicePtr() == nullptr)
        SetGfxDevice(new GfxDeviceNull());
    GetRenderManager().SetWindowRect(Rectf(0, 0, 320, 480));
    GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform", className, nullptr});
    g_GUIObjects.push_back(gameObject->GetInstanceID());
    return *static_cast<T*>(gameObject->FindComponentOfExactClass(T::kClassID));
}

MonoObject* GUINative_MakeLayer(float x, float y, float width, float height)
{
    GUILayer& layer = MakeComponentObject<GUILayer>("Camera", "GUILayer");
    std::string error;
    GameObject* gameObject = layer.GetGameObject();
    // The camera joins a game object that is already in the list, so DestroyAll still finds the
    // object when this step fails and the call below raises.
    Camera* camera =
        static_cast<Camera*>(AddComponentUnchecked(*gameObject, Camera::kClassID, nullptr, error));
    if (camera == nullptr)
        RaiseArgumentException("%s", error.c_str());
    // The rectangle is in fractions of the window: x 0.5 with width 0.5 is the right half, 160 of
    // the 320 pixels.
    camera->SetNormalizedViewportRect(Rectf(x, y, width, height));
    return WrapperOf(&layer, "GUILayer");
}

// A texture of scale 0 whose inset is its rectangle, at depth z.
MonoObject* GUINative_MakeTexture(float x, float y, float width, float height, float z)
{
    GUITexture& element = MakeComponentObject<GUITexture>("Texture", "GUITexture");
    element.GetGameObject()->QueryTransform()->SetLocalPosition(Vector3f(0, 0, z));
    element.GetGameObject()->QueryTransform()->SetLocalScale(Vector3f(0, 0, 1));
    element.SetPixelInset(Rectf(x, y, width, height));
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    texture->Reset();
    texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1);
    // The texture is no component of the game object, so it needs an entry of its own.
    g_GUIObjects.push_back(texture->GetInstanceID());
    // Wrapped now: without a scripting manager no wrapper could be made for it later.
    WrapperOf(texture, "Texture2D");
    element.SetTexture(texture);
    return WrapperOf(&element, "GUITexture");
}

MonoObject* GUINative_MakeText(MonoString* text)
{
    GUIText& element = MakeComponentObject<GUIText>("Text", "GUIText");
    element.SetText(ScriptingStringArgumentToString(text));
    return WrapperOf(&element, "GUIText");
}

MonoString* GUINative_TextOf(MonoObject* text)
{
    return CreateScriptingStringFromStdString(ScriptingToObjectChecked<GUIText>(text).GetText());
}

int GUINative_FontSizeOf(MonoObject* text)
{
    return ScriptingToObjectChecked<GUIText>(text).GetFontSize();
}

void GUINative_Render(MonoObject* layer)
{
    ScriptingToObjectChecked<GUILayer>(layer).Render();
}

// Destroys the whole game object, not just the element. Its ID stays in the list, where DestroyAll
// skips IDs that no longer lead to an object.
void GUINative_DestroyElement(MonoObject* element)
{
    if (GUIElement* native = ScriptingToObject<GUIElement>(element))
        DestroyObjectImmediate(native->GetGameObject());
}

// A wrapper of the managed Material class whose native object is a texture.
MonoObject* GUINative_MaterialWrapperOfATexture()
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    texture->Reset();
    g_GUIObjects.push_back(texture->GetInstanceID());
    return WrapperOf(texture, "Material");
}

void GUINative_DestroyAll()
{
    // The test comes before the decrement, so three entries are visited as 2, 1, 0 and an empty
    // list runs no round. Going backwards, a texture is deleted before the game object whose
    // element shows it.
    for (size_t i = g_GUIObjects.size(); i-- > 0;)
        if (Object* object = Object::IDToPointer(g_GUIObjects[i]))
        {
            if (object->IsDerivedFrom(GameObject::kClassID))
                DestroyObjectImmediate(object);
            else
                DeleteObjectAndUnpersist(object);
        }
    g_GUIObjects.clear();
    // A layer's render would take the queued changes in, but none follows here, so they are
    // applied by hand before the next test.
    GetGUIElementRegistry().ApplyPendingChanges();
    // Comes last, so that the textures are deleted while their device is still set.
    SetGfxDevice(nullptr);
}

const InternalCallBindingUnit s_GUINativeCalls(
    "BindingTests.GUINative",
    {
        {"VornaEngine.BindingTests.GUINative::MakeLayer", BindInternalCall<&GUINative_MakeLayer>()},
        {"VornaEngine.BindingTests.GUINative::MakeTexture", BindInternalCall<&GUINative_MakeTexture>()},
        {"VornaEngine.BindingTests.GUINative::MakeText", BindInternalCall<&GUINative_MakeText>()},
        {"VornaEngine.BindingTests.GUINative::TextOf", BindInternalCall<&GUINative_TextOf>()},
        {"VornaEngine.BindingTests.GUINative::FontSizeOf", BindInternalCall<&GUINative_FontSizeOf>()},
        {"VornaEngine.BindingTests.GUINative::Render", BindInternalCall<&GUINative_Render>()},
        {"VornaEngine.BindingTests.GUINative::DestroyElement", BindInternalCall<&GUINative_DestroyElement>()},
        {"VornaEngine.BindingTests.GUINative::MaterialWrapperOfATexture",
         BindInternalCall<&GUINative_MaterialWrapperOfATexture>()},
        {"VornaEngine.BindingTests.GUINative::DestroyAll", BindInternalCall<&GUINative_DestroyAll>()},
    });
} // namespace
