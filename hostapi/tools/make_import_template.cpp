// Writes the host's number-plan import template: the three header rows of the
// Quillor layout, the level flags left empty (an empty flag means "this
// system's level", so one template serves every organization level).
//
//   make_import_template PATH
#include "systemcommon/CXlntExcelAPI.h"
#include "systemcommon/VIConfigLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    CXlntExcelAPI writer;
    if (!writer.OpenExcel(path.toStdString(), true, std::string())) {
        std::fprintf(stderr, "cannot open %s: %s\n", argv[1], writer.LastError().c_str());
        return 1;
    }
    VIConfigLayout::WriteQuillorHeader(writer, QString(), QString());
    if (!writer.Save()) {
        std::fprintf(stderr, "cannot save %s: %s\n", argv[1], writer.LastError().c_str());
        return 1;
    }
    return 0;
}
