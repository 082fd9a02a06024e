#pragma once
// What a text mesh asks of the renderers, which sit above the text code: its game object's mesh
// renderer (a component of class 23) takes the text's mesh. The null form does nothing: the mesh
// is not built and nothing draws it. The cameras module's record installs the mesh renderers'.

class Component;
class TextMesh;

class ITextMeshRenderer
{
  public:
    virtual ~ITextMeshRenderer() = default;
    virtual void TakeTextMesh(Component& /*meshRenderer*/, TextMesh& /*text*/) {}
};

ITextMeshRenderer& GetTextMeshRenderer();
// Null puts the null form back; returns the previous one.
ITextMeshRenderer* SetTextMeshRenderer(ITextMeshRenderer* renderer);
