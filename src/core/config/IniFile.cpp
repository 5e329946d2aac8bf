#include "IniFile.h"

#include "core/text/Windows1252.h"

#include <QFile>
#include <QSaveFile>
// Raw bytes in and out: the files are Windows-1252 and decoded here.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <string>

struct IniFile::Data : CSimpleIniA {
    Data() : CSimpleIniA(false, false, false) {}
};

IniFile::IniFile(const QString& path)
    : path_(path), ini_(std::make_unique<Data>())
{
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        ini_->LoadData(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
}

IniFile::~IniFile() = default;

bool IniFile::exists() const
{
    return QFile::exists(path_);
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const char* raw = ini_->GetValue(Windows1252::encode(section).constData(), Windows1252::encode(key).constData(), nullptr);
    if (raw == nullptr || *raw == '\0')
        return defaultValue;
    return Windows1252::decode(QByteArrayView(raw));
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    ini_->SetValue(Windows1252::encode(section).constData(), Windows1252::encode(key).constData(),
                   Windows1252::encode(value).constData());
}

bool IniFile::save()
{
    std::string data;
    if (ini_->Save(data) < 0)
        return false;
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(data.data(), static_cast<qint64>(data.size()));
    return file.commit();
}
