// JSON mapping of the backend records; unmodelled fields travel through unchanged.
#include "engine/net/BackendRecords.h"

#include <sstream>

namespace engine::backend {
namespace {

// Converts catalogue items between wire JSON and CatalogItem, and turns a failed call into log
// text. Reading is tolerant: a field that is missing or of another JSON type leaves its member at
// the default. FromJson splits the object into members and Extra, and ToJson merges them again, so
// both must agree on which keys have a member. Rating sits in both places, which is why ToJson
// writes it last.
std::string Str(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Entries whose value is not a string are skipped, and anything but an object gives an empty map,
// so a Title of null reads as no titles.
std::map<std::string, std::string> StringMap(const Json& j) {
    std::map<std::string, std::string> out;
    if (!j.is_object()) return out;
    for (auto& [k, v] : j.items())
        if (v.is_string()) out[k] = v.get<std::string>();
    return out;
}

}  // namespace

CatalogItem CatalogItem::FromJson(const Json& j) {
    CatalogItem item;
    if (!j.is_object()) return item;
    // A field given its own member must be listed here too. Otherwise its old value would stay in
    // Extra, and ToJson, which copies Extra after the members, would overwrite the caller's change
    // with it.
    static const char* kModelled[] = {
        "Id",   "Type",     "Title",         "Description",  "ContentType",      "DisplayVersion",
        "Tags", "Contents", "CreatorEntity", "CreationDate", "LastModifiedDate", "Rating"};
    item.Extra = j;
    for (const char* key : kModelled) item.Extra.erase(key);
    item.Id = Str(j, "Id");
    item.Type = Str(j, "Type");
    if (auto it = j.find("Title"); it != j.end()) item.Title = StringMap(*it);
    if (auto it = j.find("Description"); it != j.end()) item.Description = StringMap(*it);
    item.ContentType = Str(j, "ContentType");
    item.DisplayVersion = Str(j, "DisplayVersion");
    if (auto it = j.find("Tags"); it != j.end() && it->is_array())
        for (auto& t : *it)
            if (t.is_string()) item.Tags.push_back(t.get<std::string>());
    if (auto it = j.find("Contents"); it != j.end() && it->is_array()) {
        for (auto& c : *it) {
            if (!c.is_object()) continue;
            CatalogContent content;
            content.Id = Str(c, "Id");
            content.Type = Str(c, "Type");
            content.Url = Str(c, "Url");
            content.Extra = c;
            content.Extra.erase("Id");
            content.Extra.erase("Type");
            content.Extra.erase("Url");
            item.Contents.push_back(std::move(content));
        }
    }
    if (auto it = j.find("CreatorEntity"); it != j.end() && it->is_object())
        item.CreatorEntity = EntityKey{Str(*it, "Id"), Str(*it, "Type")};
    item.CreationDate = Str(j, "CreationDate");
    item.LastModifiedDate = Str(j, "LastModifiedDate");
    if (auto it = j.find("Rating"); it != j.end() && it->is_object()) {
        CatalogRating r;
        if (auto a = it->find("Average"); a != it->end() && a->is_number())
            r.Average = a->get<double>();
        // A count sent as 12.0 is not an integer to the JSON library and leaves TotalCount at 0.
        if (auto c = it->find("TotalCount"); c != it->end() && c->is_number_integer())
            r.TotalCount = c->get<int>();
        item.Rating = r;
        item.Extra["Rating"] = *it;  // counts per star and the like go back unchanged
    }
    return item;
}

Json CatalogItem::ToJson() const {
    Json j = Json::object();
    if (!Id.empty()) j["Id"] = Id;
    if (!Type.empty()) j["Type"] = Type;
    // Title, Description, Tags and Contents are written even when empty, as {} or [], while empty
    // strings are left out.
    j["Title"] = Json::object();
    for (auto& [k, v] : Title) j["Title"][k] = v;
    j["Description"] = Json::object();
    for (auto& [k, v] : Description) j["Description"][k] = v;
    if (!ContentType.empty()) j["ContentType"] = ContentType;
    if (!DisplayVersion.empty()) j["DisplayVersion"] = DisplayVersion;
    j["Tags"] = Tags;
    j["Contents"] = Json::array();
    for (auto& c : Contents) {
        Json cj = Json::object();
        cj["Id"] = c.Id;
        cj["Type"] = c.Type;
        cj["Url"] = c.Url;
        for (auto& [k, v] : c.Extra.items()) cj[k] = v;
        j["Contents"].push_back(std::move(cj));
    }
    if (CreatorEntity)
        j["CreatorEntity"] = {{"Id", CreatorEntity->Id}, {"Type", CreatorEntity->Type}};
    if (!CreationDate.empty()) j["CreationDate"] = CreationDate;
    if (!LastModifiedDate.empty()) j["LastModifiedDate"] = LastModifiedDate;
    for (auto& [k, v] : Extra.items()) j[k] = v;
    // Must follow the Extra loop, which has just put the received rating into j. With Average 4,
    // TotalCount 2 and Count4 2 read, and Average then set to 5, the result has Average 5 and
    // still carries Count4.
    if (Rating) {
        Json r = Extra.contains("Rating") && Extra["Rating"].is_object() ? Extra["Rating"]
                                                                         : Json::object();
        r["Average"] = Rating->Average;
        r["TotalCount"] = Rating->TotalCount;
        j["Rating"] = std::move(r);
    }
    return j;
}

std::string BackendError::GenerateErrorReport() const {
    std::ostringstream out;
    // Gives, for example, "/Catalog/SearchItems: Bad filter (HTTP 400 BadRequest, InvalidParams
    // 7)". Without a message the error name takes its place, and an error code of 0 is left out.
    out << (ApiEndpoint.empty() ? std::string("Backend call") : ApiEndpoint) << ": "
        << (ErrorMessage.empty() ? Error : ErrorMessage);
    out << " (HTTP " << HttpCode;
    if (!HttpStatus.empty()) out << " " << HttpStatus;
    if (!Error.empty()) out << ", " << Error;
    if (ErrorCode) out << " " << ErrorCode;
    out << ")";
    for (auto& [field, messages] : ErrorDetails)
        for (auto& m : messages) out << "\n" << field << ": " << m;
    return out.str();
}

}  // namespace engine::backend
