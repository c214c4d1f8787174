#pragma once
// Spreadsheets read as lines of cells separated by ";": an .xlsx workbook (a zip of XML parts) turned
// sheet by sheet, in workbook order, into one line per row, and the repair of the CSV an office suite
// saves (quoted cells, a byte-order mark, carriage returns).
#include "platform/TComponent.h"

#include <string>
#include <vector>

namespace folha {

class TConversaoXLSXtoCSV : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TConversaoXLSXtoCSV"; }

    //! Each row on one line: a line break inside a cell becomes a blank.
    bool FSemQuebraLinha = true;
    //! A line "FINAL;" closes every sheet.
    bool FMarcaFinalSheet = false;

    //! Reads the workbook: every sheet's rows become lines of its cells, each followed by ";" (a row's
    //! missing cells are empty), numbers as stored (dates as day serials), texts from the shared strings.
    //! Throws EDadosInvalidos when the file is not a workbook.
    void LoadFromXLSX(const std::string &prArquivo);
    const std::vector<std::string> &Linhas() const { return FLinhas; }
    //! The CSV text of the workbook (the lines joined by line breaks).
    std::string CSV() const;
    int QtdSheets() const { return FQtdSheets; }

private:
    std::vector<std::string> FLinhas;
    int FQtdSheets = 0;
};

//! The lines of a CSV saved by an office suite as the imports read them: a byte-order mark and carriage
//! returns removed, quoted cells unquoted ("" inside them a quotation mark) and ";" inside a quoted cell
//! kept out of the cell separators (it becomes ",").
std::vector<std::string> CorrigeCVSLibreOffice(const std::vector<std::string> &prLinhas);

//! The lines of a text file (LF or CR LF).
std::vector<std::string> LeLinhasArquivo(const std::string &prArquivo);

//! What the imports tell the user of a file another program holds open.
inline constexpr const char *MSG_ARQUIVO_EM_USO =
    "O arquivo informado está sendo usado por outro programa. Você deve fechá-los para prosseguir com a importação!";

//! Whether another program holds the file open for itself: the lock file an office suite keeps beside a
//! file it has open (".~lock.NAME#" of LibreOffice, "~$NAME" of Excel), or a lock another process holds
//! on the file itself (flock or fcntl). A file read half-written by such a program imports wrong values.
bool ArquivoEmUsoPorOutroPrograma(const std::string &prArquivo);

//! Throws EDadosInvalidos ("... está sendo usado por outro processo.") for a file another program
//! holds open; the readers above call it before reading.
void VerificaArquivoLivre(const std::string &prArquivo);

//! Whether the file begins as a binary (OLE) .xls workbook does.
bool EhXlsBinario(const std::string &prArquivo);

} // namespace folha
