#pragma once

#include <QHash>
#include <QList>
#include <cstdint>
#include <vector>

// A sequence of distinct keys that finds a key in constant time and its
// position, the key at a position, an insertion and a removal in logarithmic
// time: a tree ordered by position (each node counts the nodes below it, so a
// position is a walk from the root) with a random priority per node that keeps
// it balanced, and a hash from each key to its node. The nodes live in one
// vector and are reused, so a burst of arrivals and removals allocates little.
template <typename Key> class OrderedKeys
{
public:
    int size() const { return m_root < 0 ? 0 : m_nodes[m_root].size; }
    bool isEmpty() const { return m_root < 0; }
    bool contains(const Key& key) const { return m_nodeOf.contains(key); }

    // The position of a key; -1 when it is not held.
    int indexOf(const Key& key) const
    {
        const auto it = m_nodeOf.constFind(key);
        if (it == m_nodeOf.cend())
            return -1;
        int node = *it;
        int at = sizeOf(m_nodes[node].left);
        while (m_nodes[node].parent >= 0) {
            const int parent = m_nodes[node].parent;
            if (m_nodes[parent].right == node)
                at += sizeOf(m_nodes[parent].left) + 1;
            node = parent;
        }
        return at;
    }

    // The key at a position in 0 ... size() - 1.
    const Key& at(int index) const
    {
        int node = m_root;
        for (;;) {
            const int left = sizeOf(m_nodes[node].left);
            if (index < left) {
                node = m_nodes[node].left;
            } else if (index == left) {
                return m_nodes[node].key;
            } else {
                index -= left + 1;
                node = m_nodes[node].right;
            }
        }
    }

    // Inserts a key that is not held before the key at `index` (size() appends).
    void insert(int index, const Key& key)
    {
        const int node = newNode(key);
        int left = -1, right = -1;
        split(m_root, index, left, right);
        m_root = join(join(left, node), right);
        m_nodes[m_root].parent = -1;
    }
    // Adds a key that is not held at the end: the new node climbs the right
    // spine only past nodes of lower priority, which takes a step or two.
    void append(const Key& key)
    {
        const int node = newNode(key);
        int above = m_root;
        while (above >= 0 && m_nodes[above].right >= 0)
            above = m_nodes[above].right;
        int below = -1;
        while (above >= 0 && m_nodes[above].priority < m_nodes[node].priority) {
            below = above;
            above = m_nodes[above].parent;
        }
        m_nodes[node].left = below;
        update(node);
        m_nodes[node].parent = above;
        if (above < 0) {
            m_root = node;
            return;
        }
        m_nodes[above].right = node;
        for (; above >= 0; above = m_nodes[above].parent)
            ++m_nodes[above].size;
    }

    // Removes a key; gives its former position, or -1 when it was not held.
    int remove(const Key& key)
    {
        const int index = indexOf(key);
        if (index < 0)
            return -1;
        int left = -1, middle = -1, right = -1;
        split(m_root, index, left, right);
        split(right, 1, middle, right);
        m_root = join(left, right);
        if (m_root >= 0)
            m_nodes[m_root].parent = -1;
        m_nodeOf.remove(key);
        m_free.push_back(middle);
        return index;
    }

    // Room for n keys, so that loading a long list grows nothing on the way.
    void reserve(qsizetype n)
    {
        m_nodes.reserve(std::size_t(n));
        m_nodeOf.reserve(n);
    }

    void clear()
    {
        m_nodes.clear();
        m_free.clear();
        m_nodeOf.clear();
        m_root = -1;
    }

    // Replaces the sequence in linear time (a tree built along the keys).
    void assign(const QList<Key>& keys)
    {
        clear();
        m_nodes.reserve(std::size_t(keys.size()));
        m_nodeOf.reserve(keys.size());
        // The right spine of the tree built so far, from the root down.
        std::vector<int> spine;
        for (const Key& key : keys) {
            const int node = newNode(key);
            int last = -1;
            while (!spine.empty() && m_nodes[spine.back()].priority < m_nodes[node].priority) {
                last = spine.back();
                spine.pop_back();
                update(last);
            }
            m_nodes[node].left = last;
            if (last >= 0)
                m_nodes[last].parent = node;
            if (!spine.empty()) {
                m_nodes[spine.back()].right = node;
                m_nodes[node].parent = spine.back();
            }
            spine.push_back(node);
        }
        m_root = spine.empty() ? -1 : spine.front();
        while (!spine.empty()) {
            update(spine.back());
            spine.pop_back();
        }
    }

    // The position before which a key would go into a sequence whose keys
    // answer true for `goesBefore` up to some position and false after it.
    template <typename Pred> int partitionPoint(Pred goesBefore) const
    {
        int at = 0;
        int node = m_root;
        while (node >= 0) {
            if (goesBefore(m_nodes[node].key)) {
                at += sizeOf(m_nodes[node].left) + 1;
                node = m_nodes[node].right;
            } else {
                node = m_nodes[node].left;
            }
        }
        return at;
    }

    QList<Key> toList() const
    {
        QList<Key> keys;
        keys.reserve(size());
        forEach([&](const Key& key) { keys.append(key); });
        return keys;
    }

    // Calls f with each key in order.
    template <typename F> void forEach(F f) const
    {
        std::vector<int> stack;
        int node = m_root;
        while (node >= 0 || !stack.empty()) {
            while (node >= 0) {
                stack.push_back(node);
                node = m_nodes[node].left;
            }
            node = stack.back();
            stack.pop_back();
            f(m_nodes[node].key);
            node = m_nodes[node].right;
        }
    }

private:
    struct Node
    {
        Key key;
        std::uint32_t priority = 0;
        int size = 1;
        int left = -1;
        int right = -1;
        int parent = -1;
    };

    int sizeOf(int node) const { return node < 0 ? 0 : m_nodes[node].size; }

    void update(int node)
    {
        Node& n = m_nodes[node];
        n.size = 1 + sizeOf(n.left) + sizeOf(n.right);
        if (n.left >= 0)
            m_nodes[n.left].parent = node;
        if (n.right >= 0)
            m_nodes[n.right].parent = node;
    }

    int newNode(const Key& key)
    {
        // xorshift: a fixed sequence, so a run can be repeated exactly.
        m_seed ^= m_seed << 13;
        m_seed ^= m_seed >> 17;
        m_seed ^= m_seed << 5;
        int node;
        if (m_free.empty()) {
            node = int(m_nodes.size());
            m_nodes.push_back(Node{key});
        } else {
            node = m_free.back();
            m_free.pop_back();
            m_nodes[node] = Node{key};
        }
        m_nodes[node].priority = m_seed;
        m_nodeOf.insert(key, node);
        return node;
    }

    // Cuts a tree into its first `count` nodes and the rest.
    void split(int node, int count, int& left, int& right)
    {
        if (node < 0) {
            left = right = -1;
            return;
        }
        if (sizeOf(m_nodes[node].left) < count) {
            int rest = -1;
            split(m_nodes[node].right, count - sizeOf(m_nodes[node].left) - 1, rest, right);
            m_nodes[node].right = rest;
            update(node);
            left = node;
        } else {
            int rest = -1;
            split(m_nodes[node].left, count, left, rest);
            m_nodes[node].left = rest;
            update(node);
            right = node;
        }
        if (left >= 0)
            m_nodes[left].parent = -1;
        if (right >= 0)
            m_nodes[right].parent = -1;
    }

    // Joins two trees, every node of the first before every node of the second.
    int join(int left, int right)
    {
        if (left < 0)
            return right;
        if (right < 0)
            return left;
        if (m_nodes[left].priority > m_nodes[right].priority) {
            m_nodes[left].right = join(m_nodes[left].right, right);
            update(left);
            return left;
        }
        m_nodes[right].left = join(left, m_nodes[right].left);
        update(right);
        return right;
    }

    std::vector<Node> m_nodes;
    std::vector<int> m_free;
    QHash<Key, int> m_nodeOf;
    int m_root = -1;
    std::uint32_t m_seed = 2463534242u;
};
