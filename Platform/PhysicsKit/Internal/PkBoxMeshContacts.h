#pragma once

// Boxes against mesh and height-field triangles.
//
// Bullet's separating-axis test picks the axis of least overlap, so a box that sank a few
// centimetres into a mesh of small triangles in one step was pushed sideways by every triangle
// under its rim (they overlap its side faces less than its depth), and its manifold kept the
// first four points of whatever triangles came first. Such a box tipped as it landed. Here a box
// that reached its depth by moving into a triangle this step meets it face to face: each of its
// faces that looks at the triangle is clipped to the triangle's prism and pushed out along the
// triangle's normal (anything else, a box sliding into a step or beside a triangle's edge, keeps
// Bullet's test); and the points of all triangles are gathered first and reduced to the four that
// span the most area around the deepest one.

class btCollisionDispatcher;

void PkRegisterBoxMeshContacts(btCollisionDispatcher& dispatcher);
