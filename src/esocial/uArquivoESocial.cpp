/*
 * Imports eSocial totalizer events from XML files into the database and packs and unpacks the XML
 * stored with them. ImportaEventos drives the work: it reads each file, has its event identified
 * and its company found, and only when all files have passed does it load the workers and write
 * everything in one transaction. Unusable input is reported as EDadosInvalidos, before the first
 * write. The database is reached through the connection given by ConexaoAtual, which must already
 * be set.
 */
#include "esocial/uArquivoESocial.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <zlib.h>

namespace folha {

// compressBound gives the largest size the result can take, so one call to compress2 is enough.
// tamanho goes in as the room available and comes back as the bytes used.
std::string ZipBlob(const std::string &prTexto) {
    uLongf tamanho = compressBound(uLong(prTexto.size()));
    std::string r(tamanho, '\0');
    if (compress2(reinterpret_cast<Bytef *>(r.data()), &tamanho, reinterpret_cast<const Bytef *>(prTexto.data()),
                  uLong(prTexto.size()), Z_BEST_SPEED) != Z_OK)
        throw EInternalError("Falha ao compactar o XML do evento.");
    // Without this cut the unused zero bytes of the buffer would be stored with the blob.
    r.resize(tamanho);
    return r;
}

// The blob does not carry the original length, so the text is rebuilt block by block until zlib
// reports the end of the stream.
std::string UnZipBlob(const std::string &prBlob) {
    // The zeroed structure matters: inflateInit reads the allocator and input fields before they
    // are set below.
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw EInternalError("Falha ao descompactar o XML do evento.");
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(prBlob.data()));
    z.avail_in = uInt(prBlob.size());
    std::string r;
    char buf[16384];
    int rc;
    // Goes on while input remains or the last block came out full, since a full block may mean
    // more output is waiting.
    do {
        z.next_out = reinterpret_cast<Bytef *>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        // inflateEnd has to run before each throw, as nothing else frees zlib's state. An empty
        // blob also ends here, because inflate can make no progress.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&z);
            throw EDadosInvalidos("O XML gravado do evento está corrompido.");
        }
        r.append(buf, sizeof buf - z.avail_out);
    } while (rc != Z_STREAM_END && (z.avail_in > 0 || z.avail_out == 0));
    inflateEnd(&z);
    // The input ran out before the end mark of the stream, so the text in r is only a part.
    if (rc != Z_STREAM_END)
        throw EDadosInvalidos("O XML gravado do evento está incompleto.");
    return r;
}

namespace {

// Lets numbers be compared whatever their punctuation: "12.345.678" and "12345678" give the same
// text.
std::string Digitos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

//! "2026-01" -> 202601; "2025" -> 2025 (annual).
int Periodo(const std::string &prTexto, bool &prAnual) {
    // Six digits are a month and four a year. "2026-01" gives 202601; "2025" sets prAnual and
    // returns 2025 * 100 + 13, that is 202513.
    const std::string d = Digitos(prTexto);
    prAnual = d.size() == 4;
    int64_t n = 0;
    if ((d.size() != 6 && d.size() != 4) || !TextToInt64(d, n))
        throw EDadosInvalidos("O evento não informa o período de apuração (perApur): " + prTexto);
    // The annual closing is the year's thirteenth month, as the 13th salary's competence.
    return prAnual ? int(n) * 100 + 13 : int(n);
}

} // namespace

// Only the first event type found, in the order of the table, is read.
TEventoTotalizador IdentificaEvento(const std::string &prXml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(prXml.data(), prXml.size()))
        throw EDadosInvalidos("O arquivo não é um XML válido.");
    struct Tipo {
        const char *no;
        int codigo;
        const char *evento;
    };
    // The codes are stored in BDCODTIPO, and 41 and 42 are tested again by number further down, so
    // the table and those tests must change together.
    static constexpr Tipo tipos[] = {
        {"evtIrrfBenef", 41, "S-5002"}, {"evtCS", 42, "S-5011"}, {"evtIrrf", 43, "S-5012"}};
    // Takes the first eSocial element at any depth, so an envelope around it does no harm. If
    // there is none, the null node has no children and the last throw is reached.
    const pugi::xml_node raiz = doc.select_node("//eSocial").node();
    for (const Tipo &t : tipos) {
        const pugi::xml_node evt = raiz.child(t.no);
        if (!evt)
            continue;
        TEventoTotalizador e;
        e.FCodTipo = t.codigo;
        e.FEvento = t.evento;
        // pugixml gives null nodes and empty text for absent elements, so a missing number and a
        // blank one are caught by the same test.
        e.FInscricao = Digitos(evt.child("ideEmpregador").child("nrInsc").text().as_string());
        if (e.FInscricao.empty())
            throw EDadosInvalidos("O evento " + e.FEvento + " não informa o empregador (ideEmpregador/nrInsc).");
        e.FReferencia = Periodo(evt.child("ideEvento").child("perApur").text().as_string(), e.FAnual);
        e.FCPF = Digitos(evt.child("ideTrabalhador").child("cpfBenef").text().as_string());
        // Only S-5002 concerns one person; for the other two types FCPF may stay empty.
        if (t.codigo == 41 && e.FCPF.size() != 11)
            throw EDadosInvalidos("O evento S-5002 não informa o CPF do beneficiário (ideTrabalhador/cpfBenef).");
        return e;
    }
    throw EDadosInvalidos("O arquivo não é um evento S-5002, S-5011 ou S-5012 do eSocial.");
}

namespace {

// Binary mode keeps the bytes as they are, both for the parser and for the copy stored later. An
// empty file gives an empty text, which IdentificaEvento refuses.
std::string LeArquivo(const std::string &prCaminho) {
    std::ifstream f(prCaminho, std::ios::binary);
    if (!f)
        throw EDadosInvalidos("Arquivo não encontrado: " + prCaminho);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

//! The company (the one given, or the one found) whose establishment holds the registration number.
int EmpresaDaInscricao(TConexao &c, const std::string &prInscricao, int prCodEmp, const std::string &prArquivo) {
    // A taxpayer's events name the CNPJ root (8 digits); an establishment's its full number; a CAEPF 14.
    const auto empresas = c.Query("select E.BDCODEMP, coalesce(E.BDCODMATRIZ, 0), E.BDCNPJEMP, "
                                  "coalesce(E.BDDOCAUXILIARCAEPF, '') from TEMPRESAS E order by E.BDCODEMP");
    for (const auto &l : empresas.rows) {
        const int emp = l[0].AsInteger(), matriz = l[1].AsInteger();
        // A branch answers through its head company; a company without one is its own head.
        const int cabeca = matriz > 0 ? matriz : emp;
        const std::string cnpj = Digitos(l[2].AsString()), caepf = Digitos(l[3].AsString());
        const bool casa =
            (!cnpj.empty() && (cnpj == prInscricao || (prInscricao.size() == 8 && cnpj.rfind(prInscricao, 0) == 0))) ||
            (!caepf.empty() && caepf == prInscricao);
        // With branch 7 of head 3 matching, prCodEmp 0 returns 3, while 3 and 7 return themselves.
        // Any other code keeps searching.
        if (casa && (prCodEmp == 0 || prCodEmp == cabeca || prCodEmp == emp))
            return prCodEmp == 0 ? cabeca : prCodEmp;
    }
    // A service taker where the company's workers serve (its own tax allocation), for a company given.
    if (prCodEmp > 0)
        for (const auto &l :
             c.Query("select distinct T.BDCNPJTOM from QRH_BASE_TCUSTOM T where T.BDCNPJTOM is not null").rows)
            if (Digitos(l[0].AsString()) == prInscricao)
                return prCodEmp;
    throw EDadosInvalidos("O estabelecimento " + prInscricao + " do arquivo " + prArquivo + " não pertence " +
                          (prCodEmp ? "à empresa " + std::to_string(prCodEmp) : "a nenhuma empresa") + ".");
}

} // namespace

std::vector<TArquivoImportado> ImportaEventos(const std::vector<std::string> &prArquivos, int prCodEmp) {
    TConexao &c = *ConexaoAtual();
    std::vector<TArquivoImportado> r;
    std::vector<std::string> textos;
    // Everything is checked before anything is written.
    for (const std::string &a : prArquivos) {
        TArquivoImportado i;
        i.FArquivo = a;
        const std::string texto = LeArquivo(a);
        try {
            i.FEvento = IdentificaEvento(texto);
        } catch (const EDadosInvalidos &e) {
            // Adds the file's name to the message. EmpresaDaInscricao stays outside the try
            // because its own message already has it.
            throw EDadosInvalidos(a + ": " + e.what());
        }
        i.FCodEmp = EmpresaDaInscricao(c, i.FEvento.FInscricao, prCodEmp, a);
        r.push_back(i);
        textos.push_back(texto);
    }
    // The workers of the companies by CPF, read once: the first contract of a CPF in the company or its
    // branches, and the self-employed workers of the register.
    std::map<std::pair<int, std::string>, int> trabalhadores;
    std::map<std::string, int> terceiros;
    // Each contract is entered under its own company and under the head. emplace keeps the first
    // entry and the rows come by BDCODCOL, so the lowest contract code wins for a repeated CPF.
    for (const auto &l : c.Query("select coalesce(E.BDCODMATRIZ, C.BDCODEMP), C.BDCODEMP, C.BDCODCOL, C.BDCPFCOL from "
                                 "QRH_EMP_TCOLCON C join TEMPRESAS E on E.BDCODEMP = C.BDCODEMP order by C.BDCODCOL")
                             .rows)
        for (int emp : {l[0].AsInteger(), l[1].AsInteger()})
            trabalhadores.emplace(std::make_pair(emp, Digitos(l[3].AsString())), l[2].AsInteger());
    for (const auto &l : c.Query("select BDCODTER, BDCPFTER from TTERCEIRO order by BDCODTER").rows)
        terceiros.emplace(Digitos(l[1].AsString()), l[0].AsInteger());
    c.StartTransaction();
    try {
        // k pairs r with textos and is also the number of milliseconds added to BDDATAGERADO, so
        // files written at the same instant still rank in list order.
        for (size_t k = 0; k < r.size(); ++k) {
            TArquivoImportado &i = r[k];
            // Both stay 0 for S-5011 and S-5012, and for a CPF found in neither map; the event is
            // stored all the same.
            int codCol = 0, codTer = 0;
            if (i.FEvento.FCodTipo == 41) {
                if (const auto x = trabalhadores.find({i.FCodEmp, i.FEvento.FCPF}); x != trabalhadores.end())
                    codCol = x->second;
                else if (const auto t = terceiros.find(i.FEvento.FCPF); t != terceiros.end())
                    // Not an employee: a self-employed worker of the register, told apart by his code so that
                    // each one's latest event counts.
                    codTer = t->second;
            }
            i.FCodigo = int(c.GenId("GEN_QRH_ESOCIAL_TARQUIVO"));
            // Events of a later import of the same period are generated later: the latest one counts.
            c.Execute(
                "insert into QRH_ESOCIAL_TARQUIVO (BDCODIGO, BDCODEMP, BDCODCOL, BDCODTER, BDREFARQ, BDCODTIPO, "
                "BDSTATUS, BDAPURACAOANUAL, BDDATAGERADO, BDNOMEARQUIVO, BDINSCRICAO) values (?, ?, ?, ?, ?, ?, 2, "
                "?, dateadd(? millisecond to current_timestamp), ?, ?)",
                {Variant(i.FCodigo), Variant(i.FCodEmp), Variant(codCol), Variant(codTer),
                 Variant(i.FEvento.FReferencia), Variant(i.FEvento.FCodTipo),
                 Variant(i.FEvento.FAnual ? "TRUE" : "FALSE"), Variant(int(k)), Variant(i.FArquivo.substr(0, 255)),
                 Variant(i.FEvento.FInscricao)});
            c.Execute("insert into QRH_ESOCIAL_TARQUIVO_XML (BDCODIGO, BDCODEMP, BDXML) values (?, ?, ?)",
                      {Variant(i.FCodigo), Variant(i.FCodEmp), Variant(ZipBlob(textos[k]))});
            // Types 41 and 43 mark the company and period in this table; matching keeps a single
            // row however many events arrive.
            if (i.FEvento.FCodTipo != 42)
                c.Execute("update or insert into QRH_ESOCIAL_INFOIRRF_CHECK (BDCODEMP, BDREF) values (?, ?) "
                          "matching (BDCODEMP, BDREF)",
                          {Variant(i.FCodEmp), Variant(i.FEvento.FReferencia)});
        }
        c.Commit();
    } catch (...) {
        // One failure undoes the whole batch, a failed Commit included, and the caller receives
        // the original exception.
        c.Rollback();
        throw;
    }
    return r;
}

} // namespace folha
