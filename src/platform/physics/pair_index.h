#pragma once
// Engine-internal: the simulation's pair cache, which also keeps each object's partners.
// The library's own cache finds an object's pairs by scanning every pair, so objects leaving
// one after another (a level torn down, many bodies destroyed) cost objects x pairs; this one
// looks in the partner list instead.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <vector>

#include "platform/physics/bullet_state.h"

namespace tl::physics_detail {

class IndexedPairCache : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
        int before = getNumOverlappingPairs();
        btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
        if (getNumOverlappingPairs() > before) {
            note(a, b);
            note(b, a);
        }
        return pair;
    }

    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                btDispatcher* dispatcher) override {
        int before = getNumOverlappingPairs();
        void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
        if (getNumOverlappingPairs() < before) {
            forget(a, b);
            forget(b, a);
        }
        return info;
    }

    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        std::vector<btBroadphaseProxy*>* list = partners(proxy);
        if (!list) return btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
        for (btBroadphaseProxy* other : *list)
            if (btBroadphasePair* pair = findPair(proxy, other))
                cleanOverlappingPair(*pair, dispatcher);
    }

    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                               btDispatcher* dispatcher) override {
        std::vector<btBroadphaseProxy*>* list = partners(proxy);
        if (!list)
            return btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy,
                                                                                       dispatcher);
        while (!list->empty()) {
            std::size_t had = list->size();
            removeOverlappingPair(proxy, list->back(), dispatcher);
            if (list->size() == had) list->pop_back();  // not in the cache after all
        }
    }

private:
    // Every collision object of ours carries a Proxy; anything else is left to the library.
    static std::vector<btBroadphaseProxy*>* partners(btBroadphaseProxy* p) {
        auto* object = static_cast<btCollisionObject*>(p->m_clientObject);
        auto* proxy = object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
        return proxy ? &proxy->partners : nullptr;
    }
    static void note(btBroadphaseProxy* p, btBroadphaseProxy* other) {
        if (auto* list = partners(p)) list->push_back(other);
    }
    static void forget(btBroadphaseProxy* p, btBroadphaseProxy* other) {
        auto* list = partners(p);
        if (!list) return;
        // From the back: pairs made last are usually the first to go again.
        auto it = std::find(list->rbegin(), list->rend(), other);
        if (it == list->rend()) return;
        *it = list->back();
        list->pop_back();
    }
};

}  // namespace tl::physics_detail
