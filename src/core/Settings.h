// The settings file configvmx.ini and the program's folders.
//
// Settings live in $XDG_CONFIG_HOME/velmorandixtesk/configvmx.ini (per user), the three
// database files in $XDG_DATA_HOME/velmorandixtesk. Besides the keys the windows read and
// write, the file can override the server address, the database password and the cipher key
// text; without those keys the built-in values hold. The two secrets are never logged, shown
// or put into an error text.
#pragma once

#include <QString>

// One value of a settings file; `def` when the file, section or key is missing. At most 254
// characters come back.
QString Leggi_Ini(const QString& file, const QString& section, const QString& key,
                  const QString& def = QString());
// Writes one value, creating folder, file, section or key as needed; line breaks in the value
// become blanks. A failed write is not reported.
void Scrivi_Ini(const QString& file, const QString& section, const QString& key,
                const QString& value);
// Compression of server replies: off only when [netcfg] httpgzip begins with "0".
bool Leggi_Gzip_Ini();

// The folder for a Windows special-folder number, for the two numbers the program uses:
// 35 (common application data) is the settings folder, 28 (local application data) the
// user's data folder. An empty text for any other number.
QString Get_Cartella_Speciale(int folder);
// Folder of the settings file, without a final "/".
QString Get_Cartella_DatiComuni();
// Folder of the three database files ($XDG_DATA_HOME/velmorandixtesk), created when missing.
// Always that folder: when it cannot be created the start-up tells so and stops, the files
// are never put anywhere else.
QString Get_Cartella_Database();
// Why the data folder cannot hold the database files (the system's reason: it cannot be
// created, is not a folder, or no file can be made in it); empty when it can.
QString Problema_Cartella_Database(const QString& cartella);
// Where the downloaded installer goes: the data folder.
QString Get_Cartella_Programma();
// Path of configvmx.ini.
QString File_Ini();

// Base address of the data server ([netcfg] server), without a final "/".
QString Server_Base();
// Password of the database files ([security] dbpassword, else the built-in one).
QString Password_Database();
// Text of the cipher key ([security] cipherkey, else the built-in one): 1 to 56 characters,
// each one byte in Windows-1252.
QString Testo_Chiave_Cifratura();
// A random identifier of this installation, made on first use and kept in the settings file.
QString Id_Client();
