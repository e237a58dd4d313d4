#include "database/CompiledList.h"

#include "database/KivDoc.h"
#include "platform/ByteWriter.h"
#include "platform/Files.h"
#include "platform/MappedFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace kiv {

namespace {

constexpr size_t kRecordBytes = sizeof(NavaidRecord);

// Where the parts of a compiled list lie, every count and length checked
// against the bytes that remain.
struct Snapshot {
    std::vector<std::string> names;
    size_t recordsAt = 0;
    size_t recordCount = 0;
    int32_t waypointFlag = 0;
};

std::optional<Snapshot> ReadSnapshot(ByteReader bytes) {
    Snapshot snapshot;
    const std::optional<int32_t> nameCount = bytes.i32(0);
    // Every name takes at least its length field.
    if (!nameCount || *nameCount < 0 || static_cast<size_t>(*nameCount) > (bytes.size() - 4) / 4)
        return std::nullopt;
    snapshot.names.reserve(static_cast<size_t>(*nameCount));
    size_t at = 4;
    for (int32_t i = 0; i < *nameCount; ++i) {
        const std::optional<int32_t> length = bytes.i32(at);
        if (!length || *length < 0 || static_cast<size_t>(*length) > kCompiledNameMax ||
            !bytes.has(at + 4, static_cast<size_t>(*length)))
            return std::nullopt;
        snapshot.names.push_back(bytes.text(at + 4, static_cast<size_t>(*length)));
        at += 4 + static_cast<size_t>(*length);
    }
    const std::optional<int32_t> recordCount = bytes.i32(at);
    if (!recordCount || *recordCount < 0) return std::nullopt;
    snapshot.recordCount = static_cast<size_t>(*recordCount);
    snapshot.recordsAt = at + 4;
    if (!bytes.has(snapshot.recordsAt, snapshot.recordCount * kRecordBytes)) return std::nullopt;
    const std::optional<int32_t> flag =
        bytes.i32(snapshot.recordsAt + snapshot.recordCount * kRecordBytes);
    if (!flag) return std::nullopt;
    snapshot.waypointFlag = *flag;
    return snapshot;
}

// Nothing when a name is too long for the format to hold.
std::optional<std::string> EncodeSnapshot(const CKivDoc& doc) {
    ByteWriter out;
    out.reserve(12 + doc.sourceFiles.size() * 64 + doc.records.size() * kRecordBytes);
    out.i32(static_cast<int32_t>(doc.sourceFiles.size()));
    for (const std::string& name : doc.sourceFiles) {
        if (name.size() > kCompiledNameMax) return std::nullopt;
        out.i32(static_cast<int32_t>(name.size()));
        out.raw(name);
    }
    out.i32(static_cast<int32_t>(doc.records.size()));
    for (NavaidRecord record : doc.records) {
        // The stored form has zero padding whatever a record read from elsewhere held.
        std::fill(std::begin(record.padding0), std::end(record.padding0), 0);
        std::fill(std::begin(record.padding1), std::end(record.padding1), 0);
        std::fill(std::begin(record.padding2), std::end(record.padding2), 0);
        std::fill(std::begin(record.padding3), std::end(record.padding3), 0);
        out.raw(&record, kRecordBytes);
    }
    out.i32(static_cast<int32_t>(doc.waypointFilesLoaded));
    return out.take();
}

} // namespace

std::string CompiledListPath(const CKivDoc& doc) {
    return JoinPath(doc.programDirectory(), doc.sceneryListName + ".c");
}

std::string FilesLoadedStatus(int files, int items) {
    return std::to_string(files) + " files loaded, " + std::to_string(items) + " items in database";
}

std::string SceneryListTitle(std::string_view listName) {
    return "Scenery List: " + std::string(listName);
}

bool CKivDoc::SaveCompiledList() {
    const std::string path = CompiledListPath(*this);
    const std::optional<std::string> bytes =
        sceneryListName.empty() ? std::nullopt : EncodeSnapshot(*this);
    std::string error;
    if (!bytes) {
        notifier_.Message("Could not save compiled scenery list to " + path);
        compiledListCurrent = 0;
        return false;
    }
    if (!WriteFileAtomically(path, *bytes, nullptr, &error)) {
        notifier_.WriteFailed(path, error, MessageIcon::None,
                              "Could not save compiled scenery list to " + path);
        compiledListCurrent = 0;
        return false;
    }
    compiledListCurrent = 1;
    return true;
}

bool CKivDoc::LoadCompiledList(const std::string& path) {
    MappedFile file;
    std::optional<Snapshot> snapshot;
    if (file.Open(path)) snapshot = ReadSnapshot(file.reader());
    ClearDatabase();
    if (!snapshot) {
        // Nothing of a file that is not there whole is taken in.
        notifier_.Message("Could not read compiled scenery list from " + path);
        compiledListCurrent = 0;
        return false;
    }
    sourceFiles = std::move(snapshot->names);
    currentFileIndex = static_cast<int>(sourceFiles.size());

    const std::span<const std::byte> stored =
        file.reader().sub(snapshot->recordsAt, snapshot->recordCount * kRecordBytes)->bytes();
    // One pass: each record is copied once, never zeroed first, and sorted
    // into its type's array while it is at hand.
    records.reserve(snapshot->recordCount);
    for (size_t i = 0; i < snapshot->recordCount; ++i) {
        NavaidRecord& record = records.emplace_back();
        std::memcpy(&record, stored.data() + i * kRecordBytes, kRecordBytes);
        // A damaged file may fill a text field to its last byte; cut it there
        // as AddRecord would, so that no reader of the record runs past it.
        record.ident[kIdentLength] = '\0';
        record.name[kNameLength] = '\0';
        if (std::vector<int32_t>* index = TypeIndexFor(record.type))
            index->push_back(static_cast<int32_t>(i));
    }
    recordCount = static_cast<int>(records.size());
    // The waypoint and route records are part of the snapshot: the flag keeps
    // them from being read a second time.
    waypointFilesLoaded = snapshot->waypointFlag;

    compiledListCurrent = 1;
    notifier_.Status(FilesLoadedStatus(currentFileIndex - 1, recordCount));
    if (views.setTitle) views.setTitle(SceneryListTitle(sceneryListName));
    currentFile.clear();
    if (views.zoomToFit) views.zoomToFit();
    return true;
}

bool CKivDoc::DeleteCompiledList() {
    compiledListCurrent = 0;
    if (sceneryListName.empty()) return true;
    std::error_code error;
    std::filesystem::remove(CompiledListPath(*this), error);
    return !error;
}

} // namespace kiv
