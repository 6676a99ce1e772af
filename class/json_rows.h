#pragma once

// A JSON array of flat objects, written straight into UTF-8 text: the form
// in which a batch of rows reaches the server (json_to_recordset). Building
// QJsonObjects for thousands of rows costs more than the server's insert.

#include <QByteArray>
#include <QString>

namespace classroom {

class JsonRows {
  public:
    void beginRow();
    void field(const char* name, qint64 value);
    void field(const char* name, int value) { field(name, qint64(value)); }
    void field(const char* name, bool value);
    void field(const char* name, double value); // finite values only
    void field(const char* name, const QString& value);
    void null(const char* name);

    // The array so far; "[]" when it holds no row.
    QByteArray text() const { return rows_ == 0 ? QByteArray("[]") : out_ + "}]"; }
    int rows() const { return rows_; }

  private:
    void name(const char* name);
    QByteArray out_;
    int rows_ = 0;
    bool firstField_ = true;
};

} // namespace classroom
