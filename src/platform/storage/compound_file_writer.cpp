#include "platform/storage/compound_file_writer.h"

#include "platform/storage/writer_tree.h"

namespace pvword {

std::optional<u32> WriterTree::Find(u32 storage, WStringView name) const {
    for (const u32 element : nodes[storage].elements) {
        if (cfb::SameName(nodes[element].name, name)) return element;
    }
    return std::nullopt;
}

u32 WriterTree::Replace(u32 storage, WStringView name, EntryType type) {
    auto& elements = nodes[storage].elements;
    if (const auto old = Find(storage, name)) {
        nodes[*old].stream.reset();
        std::erase(elements, *old);
    }
    Node node;
    node.name = WString(name);
    node.type = type;
    if (type == EntryType::kStream) node.stream = MakeShared<Bytes>();
    nodes.push_back(std::move(node));
    const u32 index = static_cast<u32>(nodes.size() - 1);
    nodes[storage].elements.push_back(index);
    return index;
}

void WriterStorage::SetClassId(const ClassId& id) { m_tree->nodes[m_node].classId = id; }

ClassId WriterStorage::GetClassId() const { return m_tree->nodes[m_node].classId; }

std::optional<WriterStorage> WriterStorage::CreateStorage(WStringView name) {
    if (!cfb::IsStorableName(name)) return std::nullopt;
    return WriterStorage(m_tree, m_tree->Replace(m_node, name, EntryType::kStorage));
}

StreamHandle WriterStorage::CreateStream(WStringView name) {
    if (!cfb::IsStorableName(name)) return nullptr;
    const u32 node = m_tree->Replace(m_node, name, EntryType::kStream);
    return MakeShared<StorageStream>(m_tree->nodes[node].stream);
}

std::optional<WriterStorage> WriterStorage::OpenStorage(WStringView name) const {
    const auto node = m_tree->Find(m_node, name);
    if (!node || m_tree->nodes[*node].type != EntryType::kStorage) return std::nullopt;
    return WriterStorage(m_tree, *node);
}

StreamHandle WriterStorage::OpenStream(WStringView name) const {
    const auto node = m_tree->Find(m_node, name);
    if (!node || m_tree->nodes[*node].type != EntryType::kStream) return nullptr;
    return MakeShared<StorageStream>(m_tree->nodes[*node].stream);
}

// Storage after storage from a list of our own, since the source's nesting may be as deep as its directory is long.
void WriterStorage::CopyFrom(const Storage& source) {
    Vector<std::pair<Storage, u32>> pending{{source, m_node}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        m_tree->nodes[to].classId = from.GetClassId();
        m_tree->nodes[to].stateBits = from.StateBits();
        for (const StorageElement& element : from.Elements()) {
            if (element.type == EntryType::kStream) {
                const u32 node = m_tree->Replace(to, element.name, EntryType::kStream);
                *m_tree->nodes[node].stream = from.OpenStream(element)->CopyAll();
                continue;
            }
            const auto existing = m_tree->Find(to, element.name);
            const bool merge = existing && m_tree->nodes[*existing].type == EntryType::kStorage;
            const u32 node = merge ? *existing : m_tree->Replace(to, element.name, EntryType::kStorage);
            pending.emplace_back(*from.OpenStorage(element), node);
        }
    }
}

CompoundFileWriter::CompoundFileWriter() : m_tree(MakeShared<WriterTree>()) {
    WriterTree::Node root;
    root.name = u"Root Entry";
    root.type = EntryType::kRoot;
    m_tree->nodes.push_back(std::move(root));
}

WriterStorage CompoundFileWriter::Root() { return WriterStorage(m_tree, 0); }

}  // namespace pvword
