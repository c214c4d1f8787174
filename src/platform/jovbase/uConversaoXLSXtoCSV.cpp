#include "platform/jovbase/uConversaoXLSXtoCSV.h"

#include "platform/Exceptions.h"

#include <pugixml.hpp>
#include <zip.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>

namespace folha {

namespace {

//! One part of the zip as text; "" when the part is absent.
std::string LeParte(zip_t *prZip, const std::string &prNome) {
    zip_stat_t st;
    if (zip_stat(prZip, prNome.c_str(), 0, &st) != 0)
        return "";
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> f(zip_fopen(prZip, prNome.c_str(), 0), &zip_fclose);
    if (!f)
        return "";
    std::string texto(size_t(st.size), '\0');
    zip_int64_t lidos = 0;
    while (lidos < zip_int64_t(st.size)) {
        const zip_int64_t n = zip_fread(f.get(), texto.data() + lidos, st.size - zip_uint64_t(lidos));
        if (n <= 0)
            break;
        lidos += n;
    }
    texto.resize(size_t(lidos));
    return texto;
}

//! The text of a shared string or an inline string: its <t> and the <t> of every rich run.
std::string TextoDe(const pugi::xml_node &prNo) {
    if (pugi::xml_node t = prNo.child("t"))
        return t.text().get();
    std::string s;
    for (pugi::xml_node r : prNo.children("r"))
        s += r.child("t").text().get();
    return s;
}

//! The 0-based column of a cell reference ("C7" gives 2).
int ColunaDe(const char *prRef) {
    int c = 0;
    for (; *prRef >= 'A' && *prRef <= 'Z'; ++prRef)
        c = c * 26 + (*prRef - 'A' + 1);
    return c - 1;
}

//! The folder of the workbook's part plus a relationship target ("worksheets/sheet1.xml").
std::string Alvo(const std::string &prTarget) {
    if (!prTarget.empty() && prTarget[0] == '/')
        return prTarget.substr(1);
    return "xl/" + prTarget;
}

} // namespace

void TConversaoXLSXtoCSV::LoadFromXLSX(const std::string &prArquivo) {
    FLinhas.clear();
    FQtdSheets = 0;
    VerificaArquivoLivre(prArquivo);
    int erro = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> z(zip_open(prArquivo.c_str(), ZIP_RDONLY, &erro), &zip_discard);
    if (!z)
        throw EDadosInvalidos("O arquivo " + prArquivo + " não é uma planilha .xlsx.");
    pugi::xml_document wb, rels, sst;
    if (!wb.load_string(LeParte(z.get(), "xl/workbook.xml").c_str()))
        throw EDadosInvalidos("O arquivo " + prArquivo + " não é uma planilha .xlsx.");
    rels.load_string(LeParte(z.get(), "xl/_rels/workbook.xml.rels").c_str());
    std::vector<std::string> compartilhados;
    if (sst.load_string(LeParte(z.get(), "xl/sharedStrings.xml").c_str()))
        for (pugi::xml_node si : sst.child("sst").children("si"))
            compartilhados.push_back(TextoDe(si));

    for (pugi::xml_node sheet : wb.child("workbook").child("sheets").children("sheet")) {
        const std::string id = sheet.attribute("r:id").as_string();
        std::string parte;
        for (pugi::xml_node r : rels.child("Relationships").children("Relationship"))
            if (id == r.attribute("Id").as_string())
                parte = Alvo(r.attribute("Target").as_string());
        pugi::xml_document ws;
        if (parte.empty() || !ws.load_string(LeParte(z.get(), parte).c_str()))
            continue;
        ++FQtdSheets;
        int linhaEsperada = 1;
        for (pugi::xml_node row : ws.child("worksheet").child("sheetData").children("row")) {
            // Rows the workbook leaves out (empty ones) are lines of no cells, so line positions hold.
            const int numero = row.attribute("r").as_int(linhaEsperada);
            for (; linhaEsperada < numero; ++linhaEsperada)
                FLinhas.emplace_back(";");
            linhaEsperada = numero + 1;
            std::vector<std::string> celulas;
            for (pugi::xml_node c : row.children("c")) {
                const char *ref = c.attribute("r").as_string();
                const int col = *ref ? ColunaDe(ref) : int(celulas.size());
                if (col < 0)
                    continue;
                if (int(celulas.size()) <= col)
                    celulas.resize(size_t(col) + 1);
                const std::string tipo = c.attribute("t").as_string();
                std::string v;
                if (tipo == "s") {
                    const size_t i = size_t(c.child("v").text().as_uint());
                    v = i < compartilhados.size() ? compartilhados[i] : "";
                } else if (tipo == "inlineStr")
                    v = TextoDe(c.child("is"));
                else
                    v = c.child("v").text().get();
                if (FSemQuebraLinha)
                    for (char &ch : v)
                        if (ch == '\n' || ch == '\r')
                            ch = ' ';
                // A ";" inside a cell would split it in two: it travels as ",".
                for (char &ch : v)
                    if (ch == ';')
                        ch = ',';
                celulas[size_t(col)] = std::move(v);
            }
            std::string linha;
            for (const std::string &c : celulas)
                linha += c + ";";
            FLinhas.push_back(linha.empty() ? ";" : linha);
        }
        if (FMarcaFinalSheet)
            FLinhas.emplace_back("FINAL;");
    }
    if (FQtdSheets == 0)
        throw EDadosInvalidos("A planilha " + prArquivo + " não tem abas.");
}

std::string TConversaoXLSXtoCSV::CSV() const {
    std::string s;
    for (const std::string &l : FLinhas)
        s += l + "\n";
    return s;
}

std::vector<std::string> CorrigeCVSLibreOffice(const std::vector<std::string> &prLinhas) {
    std::vector<std::string> r;
    r.reserve(prLinhas.size());
    for (size_t n = 0; n < prLinhas.size(); ++n) {
        std::string l = prLinhas[n];
        if (n == 0 && l.rfind("\xEF\xBB\xBF", 0) == 0)
            l.erase(0, 3);
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        if (l.find('"') == std::string::npos) {
            r.push_back(std::move(l));
            continue;
        }
        std::string s;
        bool aspas = false;
        for (size_t i = 0; i < l.size(); ++i) {
            const char ch = l[i];
            if (ch == '"') {
                if (aspas && i + 1 < l.size() && l[i + 1] == '"') {
                    s += '"';
                    ++i;
                } else
                    aspas = !aspas;
            } else if (ch == ';' && aspas)
                s += ',';
            else
                s += ch;
        }
        r.push_back(std::move(s));
    }
    return r;
}

bool ArquivoEmUsoPorOutroPrograma(const std::string &prArquivo) {
    const std::filesystem::path caminho(prArquivo);
    const std::string nome = caminho.filename().string();
    std::error_code ec;
    const auto existe = [&](const std::string &trava) {
        return std::filesystem::exists(caminho.parent_path() / trava, ec);
    };
    // Excel drops the first characters of a long name from its lock file's name.
    if (existe(".~lock." + nome + "#") || existe("~$" + nome) || (nome.size() > 2 && existe("~$" + nome.substr(2))))
        return true;
    const int fd = open(prArquivo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool emUso = false;
    if (flock(fd, LOCK_SH | LOCK_NB) != 0)
        emUso = errno == EWOULDBLOCK;
    else
        flock(fd, LOCK_UN);
    // A record lock of another process conflicts with a write lock over the whole file.
    struct flock trava {};
    trava.l_type = F_WRLCK;
    trava.l_whence = SEEK_SET;
    if (!emUso && fcntl(fd, F_GETLK, &trava) == 0 && trava.l_type != F_UNLCK)
        emUso = true;
    close(fd);
    return emUso;
}

void VerificaArquivoLivre(const std::string &prArquivo) {
    if (ArquivoEmUsoPorOutroPrograma(prArquivo))
        throw EDadosInvalidos("O arquivo " + prArquivo + " está sendo usado por outro processo.");
}

std::vector<std::string> LeLinhasArquivo(const std::string &prArquivo) {
    std::ifstream f(prArquivo, std::ios::binary);
    if (!f)
        throw EDadosInvalidos("Arquivo não encontrado: " + prArquivo);
    VerificaArquivoLivre(prArquivo);
    std::vector<std::string> r;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        r.push_back(std::move(l));
    }
    return r;
}

bool EhXlsBinario(const std::string &prArquivo) {
    std::ifstream f(prArquivo, std::ios::binary);
    char cab[8] = {};
    f.read(cab, 8);
    static const unsigned char ole[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    return f.gcount() == 8 && std::equal(cab, cab + 8, reinterpret_cast<const char *>(ole));
}

} // namespace folha
