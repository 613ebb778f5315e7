/*
 * Stores placement relative to the parent and derives world values up the parent chain. Local
 * setters end in MarkDirty, which flags the subtree and tells listeners; the matrix is rebuilt
 * only when next asked for. World setters convert their argument through the parent and then use
 * the local setters. Parent and sibling calls edit the parent's child list, while the order of
 * roots is left to the GameObject.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace df {

void Transform::MarkDirty() {
    // A clean transform has clean ancestors, so a dirty one already has dirty descendants.
    if (dirty_) {
        return;
    }
    dirty_ = true;
    // The flag is already set, so a listener that asks for the matrix gets the new placement.
    // Further changes are not announced until a matrix read has made this transform clean again.
    if (listener_) {
        listener_->OnTransformChanged();
    }
    for (Transform* c : children_) {
        c->MarkDirty();
    }
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // The recursion cleans the ancestors before this transform, which upholds the rule
        // MarkDirty relies on to stop early.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().translation();
}

void Transform::SetPosition(Vector3 p) {
    // Under an unturned parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0,
    // 0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return worldToLocalMatrix().MultiplyPoint(p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the local part is the parent's inverse * q.
    SetLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetRight(Vector3 d) {
    // The turn is measured from the world's right axis, not the current facing, so the earlier
    // rotation is replaced entirely.
    SetRotation(Quaternion::FromToRotation(Vector3::right(), d));
}

void Transform::SetUp(Vector3 d) {
    SetRotation(Quaternion::FromToRotation(Vector3::up(), d));
}

void Transform::Translate(Vector3 d, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + d);
    } else {
        SetPosition(position() + TransformDirection(d));
    }
}

void Transform::Rotate(Vector3 eulerDeg, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulerDeg);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; q on the left, as below,
        // turns about the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
    const Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    // The offset from the point is turned and added back: half a turn about z around (1, 0, 0)
    // takes (2, 0, 0) to the origin. The object itself then turns by the same amount.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        // Relies on a transform with a parent being listed in that parent's children_; erasing at
        // end() would be undefined.
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent_ = nullptr;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Moving under itself or a descendant would close a loop, and the walks in root and IsChildOf
    // would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
        return;
    }
    // World values must be taken before the links change, because afterwards they are derived
    // through the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
    }
    gameObject_->OnParentChanged(wasRoot);
    dirty_ = false;  // force MarkDirty to propagate
    MarkDirty();
    if (worldPositionStays) {
        SetRotation(worldRot);
        SetPosition(worldPos);
        const Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        // World scale 6 under a parent of scale 2 gives local 3. An axis on which the parent's
        // scale is 0 gets 0 instead of a division by zero.
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return gameObject_->RootIndex();
    }
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        gameObject_->SetRootIndex(index);
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts the list without this transform: in A, B, C, moving A to 1 gives B, A, C.
    // Values past the end land last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject_->name() == head) {
            // Only the first child with a matching name is followed; if the rest of the path is
            // not below it, the result is nullptr even when a later sibling shares the name.
            return slash == std::string::npos ? c : c->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as its own child; a null ancestor gives
    // false.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace df
