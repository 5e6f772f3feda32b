/*
 * Moves values between a record's fields and the database for a handler whose record must be a
 * TDBGenericAccessInternal. Reads take a query row or a remote row, store each cell by the field's
 * kind, park columns without a field as extra columns, then set the history period and record key.
 * Writes gather field literals filtered by mode bits. While SaveWithQueryS runs, written_ points
 * at a local list that FieldValues fills, so that only the fields actually written lose their
 * modified marks once the save succeeds.
 */
#include <cmath>
#include <utility>

#include "database/db_access_internal.h"
#include "database/db_column_map.h"
#include "database/db_field_val.h"
#include "database/db_generic_info.h"
#include "database/db_sql_literals.h"
#include "database/db_table_info.h"
#include "database/db_variants.h"
#include "foundation/generic_exception.h"
#include "framework/core/strings.h"
#include "framework/db/db_query.h"

namespace {

// Returns the record as its internal kind; otherwise the failure goes to HandleException and is
// then thrown, so construction fails even when the host's handler returns.
TDBGenericAccessInternal& InternalOwner(TDBGenericAccessBase& record)
{
    if (auto* internal = dynamic_cast<TDBGenericAccessInternal*>(&record)) {
        return *internal;
    }
    const std::string message = "Error in access handler:\r\nOwner class " + std::string(record.className())
        + " is not a descendant of TDBGenericAccessInternal.";
    record.Info().HandleException(message, 55, {}, "_getOwner", &record, {}, nullptr, &record);
    // A handler without its kind of record cannot work at all.
    throw TGenericException(message, nullptr, "TDBGenericHandlerInternal", "_getOwner", 55);
}

// Stores a query or server value into a field by the field's kind.
void StoreCell(TDBGenericField& field, const fw::db::FieldValue& cell)
{
    switch (field.DataType()) {
    case dbfInteger: {
        std::int64_t whole = 0;
        // A null cell keeps 0. Text that is not a whole number is read as a float and truncated
        // toward zero: "12.7" gives 12, "-3.9" gives -3.
        if (!cell.IsNull() && !fw::TryStrToInt64(cell.AsString(), whole)) {
            whole = static_cast<std::int64_t>(std::trunc(cell.AsFloat()));
        }
        field.SetAsInteger(whole);
        break;
    }
    case dbfString:
        field.SetAsString(fw::Trim(cell.AsString()));
        break;
    case dbfFloat: {
        double real = 0;
        // Text that does not parse as a number stores 0 rather than failing.
        if (!fw::TryStrToFloat(fw::Trim(cell.AsString()), real)) {
            real = 0;
        }
        field.SetAsFloat(real);
        break;
    }
    case dbfCurrency:
        field.SetAsCurrency(cell.AsCurrency());
        break;
    case dbfBoolean:
        field.SetAsBoolean(cell.AsBoolean());
        break;
    case dbfDateTime:
        field.SetAsDateTime(cell.AsDateTime());
        break;
    case dbfUnknown:
        break;
    }
}

} // namespace

TDBGenericHandlerInternal::TDBGenericHandlerInternal(TDBGenericAccessBase& record, bool client)
    : TDBGenericAccessHandlerBase(record, client), owner_(InternalOwner(record))
{
}

// With no fields declared the query selects "*"; otherwise it selects the field names in field
// order, as in "ID, Name, Price".
std::string TDBGenericHandlerInternal::SelectList() const
{
    const TDBGenericFieldList& fields = owner_.Fields();
    if (fields.Count() == 0) {
        return "*";
    }
    std::string columns;
    for (int i = 0; i < fields.Count(); ++i) {
        columns += (i > 0 ? ", " : "") + fields.Items(i)->Name();
    }
    return columns;
}

// Mode bits: 1 drops key fields, 2 admits read-only fields, 4 keeps only read-only fields, and 8
// admits unmodified fields. For example, mode 10 (8|2) takes every field, whether read-only or
// unmodified, while mode 0 takes only modified, writable fields. A type entry that lists columns
// further limits the result to those names, compared case-insensitively.
void TDBGenericHandlerInternal::FieldValues(TDBGFieldValList& values, int mode)
{
    values.Clear();
    TDBGenericInfo& info = Info();
    const TDBGenericTableInfo& table = owner_.TableInfo();
    const TDBGTypeIDEntry* entry = info.TypeRegister().Find(owner_.TypeID());
    const bool historySave = State() == dbhsHistorySave && table.hasModifyFlag();
    const TDBGenericFieldList& fields = owner_.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        TDBGenericField* field = fields.Items(i);
        const std::string name = fw::Trim(field->Name());
        if (name.empty() || field->IsCalculated() || field->DataType() == dbfUnknown) {
            continue;
        }
        if (entry != nullptr && !entry->Columns.empty()) {
            bool listed = false;
            for (const std::string& column : entry->Columns) {
                listed = listed || fw::SameText(column, name);
            }
            if (!listed) {
                continue;
            }
        }
        // During a history save the table's modify-flag column is left out of the values.
        if (historySave && fw::UpperCase(name) == fw::UpperCase(info.ModifyFlagField())) {
            continue;
        }
        if ((mode & 1) != 0 && table.IsKeyField(name)) {
            continue;
        }
        if ((mode & 2) == 0 && field->ReadOnly()) {
            continue;
        }
        if ((mode & 4) != 0 && !field->ReadOnly()) {
            continue;
        }
        if ((mode & 8) == 0 && !field->Modified()) {
            continue;
        }
        values.Set(name, FieldLiteral(info, *field));
        // written_ is set only inside SaveWithQueryS, so the fields written there can later be
        // marked unmodified.
        if (written_ != nullptr) {
            written_->push_back(field);
        }
    }
}

void TDBGenericHandlerInternal::CheckValuesKept()
{
    // Nothing is written here: the fields asked are not among those the save marks written.
    std::vector<TDBGenericField*>* const written = std::exchange(written_, nullptr);
    try {
        TDBGenericAccessHandlerBase::CheckValuesKept();
    } catch (...) {
        written_ = written;
        throw;
    }
    written_ = written;
}

// Maps fields and columns both ways by case-insensitive name, using -1 where there is no match.
// Fields no column feeds and columns no field takes are listed apart, so that ReadRow need not
// search names on each row.
void TDBGenericHandlerInternal::BuildColumnMap(TDBGColumnMap& map, const fw::db::Query& query)
{
    map.Clear();
    const TDBGenericFieldList& fields = owner_.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        int column = -1;
        for (int c = 0; c < query.FieldCount(); ++c) {
            if (fw::SameText(query.Fields(c).FieldName(), fields.Items(i)->Name())) {
                column = c;
                break;
            }
        }
        map.SetColumnOfField(i, column);
        if (column < 0) {
            map.AddUnfedField(i);
        }
    }
    for (int c = 0; c < query.FieldCount(); ++c) {
        const int field = fields.IndexOfName(query.Fields(c).FieldName());
        map.SetFieldOfColumn(c, field);
        if (field < 0) {
            map.AddUnusedColumn(c);
        }
    }
    map.SetBuilt(true);
}

void TDBGenericHandlerInternal::ReadRow(const fw::db::Query& query, bool emptyMissing, TDBGColumnMap* map)
{
    // A map that is passed in but not yet built is built from this query and reused for later
    // rows.
    if (map != nullptr && !map->Built()) {
        BuildColumnMap(*map, query);
    }
    TDBGenericInfo& info = Info();
    const TDBGenericTableInfo& table = owner_.TableInfo();
    owner_.SetModifyFlag(false);
    const bool historyLoad = State() == dbhsHistoryLoad || State() == dbhsOuterHistoryLoad;
    const std::string modifyFlag = fw::UpperCase(info.ModifyFlagField());
    const TDBGenericFieldList& fields = owner_.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        TDBGenericField* field = fields.Items(i);
        // On history loads the modify-flag field keeps its value, and it is also skipped by the
        // unmodified reset below.
        if (historyLoad && table.hasModifyFlag() && fw::UpperCase(field->Name()) == modifyFlag) {
            continue;
        }
        const fw::db::FieldValue* cell = nullptr;
        if (map != nullptr) {
            const int column = map->ColumnOfField(i);
            cell = column >= 0 ? &query.Fields(column) : nullptr;
        } else {
            cell = query.FindField(field->Name());
        }
        if (cell == nullptr) {
            // A field with no column is cleared only when emptyMissing is set; otherwise it keeps
            // its old value.
            if (emptyMissing) {
                field->SetAsString("");
            }
        } else {
            StoreCell(*field, *cell);
        }
        // Values just read count as unchanged, so a later save with mode bit 8 clear does not
        // write them back.
        field->SetModified(false);
    }
    // Columns with no matching field are kept on the record as extra columns, taken from the map's
    // unused list or, without a map, found by name lookup.
    if (map != nullptr) {
        for (int index = 0; index < map->UnusedColumnCount(); ++index) {
            const fw::db::FieldValue& cell = query.Fields(map->UnusedColumn(index));
            owner_.SetExtraColumn(cell.FieldName(), cell.AsVariant());
        }
    } else {
        for (int c = 0; c < query.FieldCount(); ++c) {
            if (fields.IndexOfName(query.Fields(c).FieldName()) < 0) {
                owner_.SetExtraColumn(query.Fields(c).FieldName(), query.Fields(c).AsVariant());
            }
        }
    }
    std::string start;
    std::string end;
    // The history period is read only on history loads; on other reads FinishRead receives two
    // empty strings.
    if (historyLoad) {
        if (const fw::db::FieldValue* cell = query.FindField(HistoryStartColumn())) {
            start = cell->AsString();
        }
        if (const fw::db::FieldValue* cell = query.FindField(HistoryEndColumn())) {
            end = cell->AsString();
        }
    }
    FinishRead(start, end);
}

void TDBGenericHandlerInternal::ReadRemoteRow(const TDBGRemoteRow& row, bool emptyMissing)
{
    const TDBGenericFieldList& fields = owner_.Fields();
    owner_.SetModifyFlag(false);
    for (int i = 0; i < fields.Count(); ++i) {
        TDBGenericField* field = fields.Items(i);
        const fw::Variant* value = row.Find(field->Name());
        if (value == nullptr) {
            if (emptyMissing) {
                field->SetAsString("");
            }
        } else if (field->DataType() != dbfUnknown) {
            field->SetAsVariant(*value);
        }
        field->SetModified(false);
    }
    for (const auto& [name, value] : row.Values) {
        if (fields.IndexOfName(name) < 0) {
            owner_.SetExtraColumn(name, value);
        }
    }
    std::string start;
    std::string end;
    if (State() == dbhsHistoryLoad || State() == dbhsOuterHistoryLoad) {
        if (const fw::Variant* value = row.Find(HistoryStartColumn())) {
            start = VariantText(*value);
        }
        if (const fw::Variant* value = row.Find(HistoryEndColumn())) {
            end = VariantText(*value);
        }
    }
    FinishRead(start, end);
}

void TDBGenericHandlerInternal::FinishRead(const std::string& start, const std::string& end)
{
    owner_.SetHistoryPeriod(start, end);
    const TDBGenericTableInfo& table = owner_.TableInfo();
    if (table.UseRecordKey()) {
        if (const TDBGenericField* key = owner_.FindField(table.KeyField())) {
            // When the table uses a record key, the base key is set from the key field's integer
            // value, truncated to int.
            owner_.TDBGenericAccessBase::SetKeyValue(static_cast<int>(key->AsInteger()));
        }
    }
}

bool TDBGenericHandlerInternal::TakeKeyFromVariant(const fw::Variant& key)
{
    const TDBGenericTableInfo& table = owner_.TableInfo();
    if (table.UseMultiKeys()) {
        const fw::StringList& columns = table.MultiKeyFields();
        // Multi-keys need an array with exactly one element per key column; any other shape sets
        // nothing. Null or empty elements leave their fields untouched, and the answer is whatever
        // HasKey reports afterwards.
        if (key.IsArray() && static_cast<int>(key.Elements().size()) == columns.Count()) {
            for (int i = 0; i < columns.Count(); ++i) {
                const fw::Variant& element = key.Elements()[static_cast<std::size_t>(i)];
                TDBGenericField* field = owner_.FindField(columns.Strings(i));
                if (field != nullptr && !element.IsNull() && !element.IsEmpty()) {
                    field->SetAsVariant(element);
                }
            }
        }
        return owner_.HasKey();
    }
    if (!table.UseRecordKey()) {
        // A one-element array is unwrapped. An array of any other length becomes Null, so no field
        // is set.
        const fw::Variant& element =
            key.IsArray() ? (key.Elements().size() == 1 ? key.Elements().front() : fw::Variant::Null()) : key;
        TDBGenericField* field = owner_.FindField(table.PrimaryKey());
        if (field != nullptr && !element.IsNull() && !element.IsEmpty()) {
            field->SetAsVariant(element);
        }
        return owner_.HasKey();
    }
    return TDBGenericAccessHandlerBase::TakeKeyFromVariant(key);
}

bool TDBGenericHandlerInternal::SaveWithQueryS(TDBGQueryRef& query, bool commit)
{
    std::vector<TDBGenericField*> written;
    // written_ points at this stack vector only while the base save runs, and is cleared on both
    // the normal path and the throw path so that it never dangles.
    written_ = &written;
    bool saved = false;
    try {
        saved = TDBGenericAccessHandlerBase::SaveWithQueryS(query, commit);
    } catch (...) {
        written_ = nullptr;
        throw;
    }
    written_ = nullptr;
    // Only a save that went through forgets what was changed: after a failure the changes
    // are still to be written.
    if (saved) {
        for (TDBGenericField* field : written) {
            field->SetModified(false);
        }
    }
    return saved;
}

bool TDBGenericHandlerInternal::SaveC()
{
    // After a successful client save every field is marked unmodified, not only those that were
    // written.
    const bool saved = TDBGenericAccessHandlerBase::SaveC();
    if (saved) {
        const TDBGenericFieldList& fields = owner_.Fields();
        for (int i = 0; i < fields.Count(); ++i) {
            fields.Items(i)->SetModified(false);
        }
    }
    return saved;
}

bool TDBGenericHandlerInternal::UpdateFieldsS()
{
    // After a successful update, only the fields named in columnNames_ lose their modified marks;
    // names with no matching field are skipped.
    const bool updated = TDBGenericAccessHandlerBase::UpdateFieldsS();
    if (updated) {
        for (const std::string& name : columnNames_) {
            if (TDBGenericField* field = owner_.FindField(name)) {
                field->SetModified(false);
            }
        }
    }
    return updated;
}
