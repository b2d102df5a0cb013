/*
 * Reads, writes and copies a grammar table. "data" is read as a list of rows through readRow, and
 * each row as a list of cells through readCell, so a bad cell reports a path such as
 * "data[1][3].content".
 */
#include "models/table.h"

#include "io/json_document.h"
#include "io/json_object_writer.h"
#include "models/json_field_reader.h"

namespace {

// Only the object form can fail here; strings and every other value, such as numbers, null or
// nested lists, go through fromString.
TableCell readCell(const Json& value)
{
    if (value.is_object())
        return TableCell::fromJson(value);
    if (value.is_string())
        return TableCell::fromString(JsonDocument::toQString(value));
    return TableCell::fromString(JsonDocument::displayText(value));
}

QList<TableCell> readRow(const Json& row)
{
    // A row that is not a list fails in asList with no field name; the outer reader adds "[i]" and
    // the key.
    return JsonFieldReader::readRecords<TableCell>(row, readCell);
}

}  // namespace

Table Table::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    Table table;
    table.title = reader.text("title");
    table.columns = reader.textList("columns");
    table.data = reader.requiredRecordList<QList<TableCell>>("data", readRow);
    table.strings = reader.optionalTextList("strings");
    return table;
}

Json Table::toJson() const
{
    // Rows are lists of cells rather than records, so the outer list is built here row by row.
    Json rows = Json::array();
    rows.get_ref<Json::array_t&>().reserve(static_cast<std::size_t>(data.size()));
    for (const QList<TableCell>& row : data)
        rows.push_back(JsonDocument::fromRecords(row));
    return JsonObjectWriter(4)
        .add("title", JsonDocument::fromText(title))
        .add("columns", JsonDocument::fromTextList(columns))
        .add("data", std::move(rows))
        .add("strings", JsonDocument::fromOptionalTextList(strings))
        .take();
}

// The optional strings come along from the copy of the current table.
Table Table::copyWith(QString newTitle, QStringList newColumns, QList<QList<TableCell>> newData) const
{
    Table copy = *this;
    copy.title = std::move(newTitle);
    copy.columns = std::move(newColumns);
    copy.data = std::move(newData);
    return copy;
}
