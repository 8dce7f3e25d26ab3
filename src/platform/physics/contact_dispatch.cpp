// The step's contacts, as the narrow phase left them, go to the contact tracker; the reports
// it queues go to the enabled components of both objects.
#include "platform/physics/world_internals.h"

namespace tl {

using namespace physics_detail;

namespace {

// The collider behind every point of a simulation object with just one: a collider's own
// object, or a body of one part. Null when it depends on the point.
Collider* onlyCollider(const Proxy& p) {
    if (p.collider) return p.collider;
    if (p.body && p.body->physicsState().children.size() == 1)
        return p.body->physicsState().children[0];
    return nullptr;
}

}  // namespace

void PhysicsWorld::collectContacts() {
    tracker_.beginStep();
    btCollisionDispatcher& d = bt_->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const Proxy* p0 = proxyOf(m->getBody0());
        const Proxy* p1 = proxyOf(m->getBody1());
        if (!p0 || !p1) continue;
        const btRigidBody* r0 = btRigidBody::upcast(m->getBody0());
        const btRigidBody* r1 = btRigidBody::upcast(m->getBody1());
        // A manifold's points nearly always name one pair of colliders: they go to the
        // tracker as one contact, its deepest point, and a new one only where the pair changes.
        FoundContact f;
        int deepest = -1;
        auto flush = [&] {
            if (deepest < 0) return;
            const btManifoldPoint& pt = m->getContactPoint(deepest);
            f.point = toVec(pt.getPositionWorldOnB());
            f.normal = toVec(pt.m_normalWorldOnB);
            btVector3 v0 = r0 ? r0->getVelocityInLocalPoint(pt.getPositionWorldOnA() -
                                                            r0->getCenterOfMassPosition())
                              : btVector3(0.f, 0.f, 0.f);
            btVector3 v1 = r1 ? r1->getVelocityInLocalPoint(pt.getPositionWorldOnB() -
                                                            r1->getCenterOfMassPosition())
                              : btVector3(0.f, 0.f, 0.f);
            f.relativeVelocity = toVec(v1 - v0);
            tracker_.add(f);
            deepest = -1;
        };
        // A side with one collider names it at every point: looked up once, not per point.
        Collider* only0 = onlyCollider(*p0);
        Collider* only1 = onlyCollider(*p1);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            float gap = pt.getDistance();
            if (gap > ContactTracker::kKeep) continue;
            Collider* a = only0 ? only0 : childCollider(p0->body, pt.m_index0);
            Collider* b = only1 ? only1 : childCollider(p1->body, pt.m_index1);
            if (!a || !b) continue;
            if (deepest >= 0 && (a != f.a || b != f.b)) flush();
            if (deepest < 0) {
                f.a = a;
                f.b = b;
                f.trigger = p0->trigger || p1->trigger;
                f.separation = gap;
                deepest = k;
            } else if (gap < f.separation) {
                f.separation = gap;
                deepest = k;
            }
        }
        flush();
    }
    tracker_.endStep();
}

void PhysicsWorld::dispatch() {
    tracker_.dispatch([this](const ContactEvent& e) { deliver(e); });
}

void PhysicsWorld::deliver(const ContactEvent& e) {
    if (observer_) observer_(e);
    if (!tracker_.deliveringValid()) return;
    deliverSide(e.kind, *e.a, *e.b, e, true);
    if (!tracker_.deliveringValid()) return;
    deliverSide(e.kind, *e.b, *e.a, e, false);
}

void PhysicsWorld::deliverSide(ContactKind kind, Collider& self, Collider& other,
                               const ContactEvent& e, bool selfIsA) {
    GameObject& o = self.gameObject();
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    Collision collision;
    if (kind == ContactKind::CollisionBegan) {
        collision.collider = &other;
        collision.rigidBody = other.attachedRigidBody();
        collision.point = e.point;
        collision.normal = selfIsA ? e.normal : -e.normal;
        collision.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    }
    // Indexed and re-checked: a handler may add components, or free this very report's
    // colliders (an immediate scene load).
    const auto& components = o.components();
    for (std::size_t i = 0; tracker_.deliveringValid() && i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.isActiveAndEnabled() || c.isDestroyed()) continue;
        const ComponentHooks& h = c.type().hooks();
        switch (kind) {
            case ContactKind::TriggerEntered:
                if (h.onTriggerEntered) h.onTriggerEntered(c, other);
                break;
            case ContactKind::TriggerLeft:
                if (h.onTriggerLeft) h.onTriggerLeft(c, other);
                break;
            case ContactKind::CollisionBegan:
                if (h.onCollisionBegan) h.onCollisionBegan(c, collision);
                break;
        }
    }
}

}  // namespace tl
