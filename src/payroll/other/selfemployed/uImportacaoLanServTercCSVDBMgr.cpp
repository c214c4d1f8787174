/*
 * Reads a semicolon-separated text of services rendered by self-employed workers, stores each
 * accepted line in QRH_BASE_TSERVTERC and then calculates the stored batch. Execute splits the
 * file and hands its lines one by one to ProcessaRegistro, where SetaValores fills a row of the
 * register of the service month, which is then posted and committed by itself. ExecutaCalc runs
 * after the last line and finds its services again by the batch number stamped on them, not by the
 * lines. The two phases share FInconsistencias_JOV, whose counts choose the closing message, and
 * FServicosDoArquivo, which ties a service back to its line number. FLinha is consumed from left
 * to right, so fields must be read in file order.
 */
#include "payroll/other/selfemployed/uImportacaoLanServTercCSVDBMgr.h"

#include "engine/uApuracaoVales.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace folha {

namespace {

// ProcessaRegistro looks up the launch lock under this screen name, so a lock set for the
// individual calculation also refuses the imported lines of that month.
constexpr const char *FormularioCalculo = "frCalculoIndividualAutonomo";
// Goes to BDCODTIPO of the rows the import posts, the replaced ones as well as the new ones.
constexpr int TipoServicoImportado = 251;
// Seconds since midnight, 28800 here. It is also set on a service that is being replaced, so one
// stored with another hour counts as changed in Post and loses its stored calculation.
constexpr int HoraServicoImportado = 8 * 3600; // "08:00"
//! Successful services per transaction of the calculation: the commit runs before the next one.
constexpr int ServicosPorCommit = 11;

//! The digits of the text (the string library's GetSoNumeros).
std::string GetSoNumeros(const std::string &s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

//! An obligatory code: digits only, at least one.
bool SoNumeros(const std::string &s) { return !s.empty() && GetSoNumeros(s) == s; }

// Trims spaces and tabs at both ends; a blank text gives an empty one. Once a first character is
// found the search for the last one cannot fail, so the length is at least 1.
std::string Aparado(const std::string &s) {
    const size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos)
        return "";
    return s.substr(i, s.find_last_not_of(" \t") - i + 1);
}

//! A number written with a decimal comma ("123,45", "-1", "0,00"); none for any other text (a point, a
//! thousands separator, letters).
std::optional<Currency> NumeroComVirgula(const std::string &prTexto) {
    const std::string t = Aparado(prTexto);
    // A sign counts in the first position alone; the scan starts after it, so a second sign or one
    // in the middle makes the text no number.
    size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    size_t digitos = 0, virgulas = 0, decimais = 0;
    for (size_t k = i; k < t.size(); ++k) {
        if (t[k] >= '0' && t[k] <= '9') {
            ++digitos;
            if (virgulas)
                ++decimais;
        } else if (t[k] == ',' && virgulas == 0)
            ++virgulas;
        else
            return std::nullopt;
    }
    // Refuses an empty text, a sign or a comma by itself, while "5," and ",5" pass because one
    // digit on either side is enough.
    if (digitos == 0)
        return std::nullopt;
    // Decimals past the fourth are not money; the length checks of the field refuse them.
    std::string p = t.substr(0, t.size() - (decimais > 4 ? decimais - 4 : 0));
    // At most four decimals are left by now: "1,234567" has six, loses the last two and is parsed
    // as "1.2345".
    std::replace(p.begin(), p.end(), ',', '.');
    return Currency::Parse(p);
}

//! Lengths of the text before and after its comma (without one, all of it is before).
std::pair<size_t, size_t> PartesDaVirgula(const std::string &s) {
    // "123,1234" gives 3 and 4, and "100" gives 3 and 0. A sign counts as a character of the first
    // part, so "-1" gives 2 and 0.
    const size_t v = s.find(',');
    if (v == std::string::npos)
        return {s.size(), 0};
    return {v, s.size() - v - 1};
}

//! A date DDMMAAAA that the calendar accepts.
std::optional<TDateTime> DataDDMMAAAA(const std::string &s) {
    // Eight digits exactly are what keeps the substr and stoi calls below from throwing.
    if (s.size() != 8 || !SoNumeros(s))
        return std::nullopt;
    // "31122022" splits into day 31, month 12 and year 2022.
    const int dia = std::stoi(s.substr(0, 2)), mes = std::stoi(s.substr(2, 2)), ano = std::stoi(s.substr(4, 4));
    // The month is tested before DaysInMonth is asked for it, so that function is called with a
    // month from 1 to 12.
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1 || dia > DaysInMonth(ano, mes))
        return std::nullopt;
    return TDateTime::EncodeDate(ano, mes, dia);
}

// Pads on the left and does not cut: 8 in width 2 gives "08", while 900001 in width 5 stays
// "900001".
std::string Zeros(int v, int largura) {
    char t[32];
    std::snprintf(t, sizeof t, "%0*d", largura, v);
    return t;
}

std::string Dia(TDateTime d) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%02d/%04d", d.Day(), d.Month(), d.Year());
    return t;
}

// Null becomes 0, the value this code uses for "none" in the cost centre and the city; Post turns
// those zeros back into null.
int Inteiro(const Variant &v) { return v.IsNull() ? 0 : v.AsInteger(); }

//! The message of a lock of the calculation screen's launches.
std::string GetMsgBloqueioFormulario(const std::string &, TDateTime prData, int) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%04d", prData.Month(), prData.Year());
    return std::string("Os lançamentos de ") + t +
           " estão bloqueados para o cálculo de autônomos; peça o desbloqueio da competência.";
}

//! A file's bytes are UTF-8 (the first invalid byte's line otherwise, from 1).
int LinhaNaoUtf8(const std::string &s) {
    // Returns 0 when no invalid byte is met, so a caller has to test for a result above zero.
    // Lines are counted by the line feeds passed so far.
    int linha = 1;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\n')
            ++linha;
        // The lead byte gives the length of the sequence: C3 shifted by 5 is 6, so two bytes
        // follow the pattern, as in C3 A9 for "é". A continuation byte standing where a lead byte
        // belongs gives 0 and is refused.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // C0 and C1 could only be overlong forms of ASCII characters. The test against the size
        // comes before the inner loop, which would otherwise read past a sequence cut off by the
        // end of the text.
        if (n == 0 || (n == 2 && c < 0xC2) || i + n > s.size())
            return linha;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2)
                return linha;
        i += n;
    }
    return 0;
}

} // namespace

// --- the month's services register ---------------------------------------------------------------

TLancamentoServicoMGR *TLancamentoServicoMGR::CreateMgr(TComponent *prOwner, bool) {
    // The caller owns the result; SetaValores puts it into FListDaoMensais, which frees it when
    // the map is cleared.
    return new TLancamentoServicoMGR(prOwner);
}

// The separators keep company 1 with worker 23 apart from company 12 with worker 3. The codes are
// numbers, so "007" and "7" meet in one key, but the document is text and its leading zeros make a
// different key.
std::string TLancamentoServicoMGR::Chave(int prCodEmp, int prCodTer, const std::string &prNrDoc) {
    return std::to_string(prCodEmp) + "|" + std::to_string(prCodTer) + "|" + prNrDoc;
}

// Takes the month as year times 100 plus month (202212 is December 2022) and replaces whatever the
// register held with the services dated in that month.
void TLancamentoServicoMGR::Select_ServicoMes(int prMes) {
    FMes = prMes;
    FLinhas.clear();
    const int ano = prMes / 100, mes = prMes % 100;
    // An impossible month leaves the register empty instead of failing. The line then finds no
    // service to replace, and SetaValores refuses its date later with a proper message.
    if (ano < 1 || mes < 1 || mes > 12)
        return;
    // Services without a document number are left out, since the number is part of the key a file
    // line is matched by. The hour is read to the minute, the same precision in which Post writes
    // it, so the two can be compared.
    const TQueryResult r = ConexaoAtual()->Query(
        "select BDCODEMP, BDCODTER, BDCODSERV, BDNRDOC, BDDATASERV, BDDATAPAGSERV, coalesce(BDPERCISS, 0), "
        "coalesce(BDVALORSERV, 0), BDCODTPCC, BDCODCENTRO, BDCODCID, coalesce(BDCODTIPO, 0), BDLOTEIMPORTACAO, "
        "coalesce(extract(hour from BDHORASERV) * 3600 + extract(minute from BDHORASERV) * 60, 0) "
        "from QRH_BASE_TSERVTERC where BDDATASERV between ? and ? and BDNRDOC is not null",
        {Variant(TDateTime::EncodeDate(ano, mes, 1)), Variant(TDateTime::EncodeDate(ano, mes, DaysInMonth(ano, mes)))});
    for (const auto &row : r.rows) {
        TLinhaServico l;
        l.CodEmp = row[0].AsInteger();
        l.CodTer = row[1].AsInteger();
        l.CodServ = row[2].AsInteger();
        l.NrDoc = row[3].AsString();
        l.DataServ = row[4].IsNull() ? TDateTime() : row[4].AsDateTime();
        l.DataPag = row[5].IsNull() ? TDateTime() : row[5].AsDateTime();
        l.PercIss = row[6].AsCurrency();
        l.Valor = row[7].AsCurrency();
        l.CodTpcc = Inteiro(row[8]);
        l.CodCentro = Inteiro(row[9]);
        l.CodCid = Inteiro(row[10]);
        l.CodTipo = Inteiro(row[11]);
        l.LoteImportacao = Inteiro(row[12]);
        l.Hora = Inteiro(row[13]);
        // Of two services with one document number, the newest is the one a file replaces.
        FLinhas[Chave(l.CodEmp, l.CodTer, l.NrDoc)] = l;
    }
}

// Returns false for malformed codes too, without a message: the caller then appends a row and
// reports the bad field in its own checks.
bool TLancamentoServicoMGR::SearchKey(const std::string &prCodEmp, const std::string &prCodTer,
                                      const std::string &prNrDoc) {
    // Nine digits at most, so that stoi below cannot overflow: 999999999 still fits an int.
    if (!SoNumeros(prCodEmp) || !SoNumeros(prCodTer) || prCodEmp.size() > 9 || prCodTer.size() > 9)
        return false;
    const auto it = FLinhas.find(Chave(std::stoi(prCodEmp), std::stoi(prCodTer), prNrDoc));
    if (it == FLinhas.end())
        return false;
    // FAtual is the copy the setters change and FOriginal the stored state Post compares it with.
    // The entry in the map stays as it was until Post succeeds.
    FAtual = FOriginal = it->second;
    return true;
}

// Changes the state alone; the row must already have been loaded by a successful SearchKey.
void TLancamentoServicoMGR::Edit() { FState = TDataSetState::dsEdit; }

// Both copies are emptied, so nothing of the line before carries over into the new service.
void TLancamentoServicoMGR::Append() {
    FAtual = FOriginal = TLinhaServico{};
    FState = TDataSetState::dsInsert;
}

// Rolls back whatever transaction the connection has open, not just the work of this row, so it
// must not be called while other uncommitted work has to survive. The contents of FAtual are left
// as they are.
void TLancamentoServicoMGR::Cancel() {
    TConexao &con = *ConexaoAtual();
    if (con.InTransaction())
        con.Rollback();
    FState = TDataSetState::dsBrowse;
}

// Writes FAtual as an insert or an update, depending on the state set by Append or Edit. On
// success the transaction stays open and CommitRetanning has to follow; on failure it is rolled
// back here and the exception goes on to the caller.
void TLancamentoServicoMGR::Post() {
    if (FState == TDataSetState::dsBrowse)
        throw EInternalError("TLancamentoServicoMGR.Post sem linha em edição");
    TConexao &con = *ConexaoAtual();
    const TLinhaServico &s = FAtual;
    // The order must match both statements below: it is that of the insert's columns after the
    // three keys and that of the update's set list. The plan of cost centres is written only
    // together with a cost centre, otherwise both are null. The reference is derived from the
    // service date, 202212 for 31/12/2022.
    const std::vector<Variant> valores{s.CodTpcc > 0 ? Variant(s.CodCentro) : Variant(),
                                       s.CodTpcc > 0 ? Variant(s.CodTpcc) : Variant(),
                                       Variant(s.DataServ.Year() * 100 + s.DataServ.Month()),
                                       Variant(s.DataServ),
                                       Variant(s.DataPag),
                                       Variant(s.Valor),
                                       Variant(s.PercIss),
                                       Variant(s.NrDoc),
                                       s.CodCid > 0 ? Variant(s.CodCid) : Variant(),
                                       Variant(s.CodTipo),
                                       Variant(s.LoteImportacao)};
    // 28800 seconds give 28800 / 3600 = 8 hours and 480 % 60 = 0 minutes, hence "08:00:00". The
    // text goes into the statement as a literal instead of a parameter.
    const std::string hora = Zeros(s.Hora / 3600, 2) + ":" + Zeros(s.Hora / 60 % 60, 2) + ":00";
    con.StartTransaction();
    try {
        if (FState == TDataSetState::dsInsert) {
            // The insert takes the three keys in front of the shared values and the update takes
            // them after, for its where clause.
            std::vector<Variant> p{Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)};
            p.insert(p.end(), valores.begin(), valores.end());
            con.Execute("insert into QRH_BASE_TSERVTERC (BDCODEMP, BDCODTER, BDCODSERV, BDCODCENTRO, BDCODTPCC, "
                        "BDREFSERV, BDDATASERV, BDDATAPAGSERV, BDVALORSERV, BDPERCISS, BDNRDOC, BDCODCID, BDCODTIPO, "
                        "BDLOTEIMPORTACAO, BDHORASERV, BDLANNOVO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "'" +
                            hora + "', 'TRUE')",
                        p);
        } else {
            // The batch number and the type are not compared. A file imported again with the same
            // figures therefore moves its services to the new batch but keeps their calculations,
            // which ExecutaCalc then skips unless FRecalcular is set.
            const TLinhaServico &o = FOriginal;
            // A service whose figures the file changed is calculated again: its stored calculation, its
            // postings and its tax-book movement go with the change, so that no run takes the old one
            // for the new service.
            const bool mudou = o.DataServ != s.DataServ || o.DataPag != s.DataPag || o.Valor != s.Valor ||
                               o.PercIss != s.PercIss || o.CodTpcc != s.CodTpcc ||
                               (s.CodTpcc > 0 && o.CodCentro != s.CodCentro) || o.CodCid != s.CodCid ||
                               o.Hora != s.Hora;
            // Runs after the transaction was opened and before the update, with the keys of the
            // service, which an edit does not change.
            if (mudou && TCalculoServicoAutonomo::Gravado(s.CodEmp, s.CodTer, s.CodServ))
                TCalculoServicoAutonomo::Exclui(s.CodEmp, s.CodTer, s.CodServ);
            std::vector<Variant> p = valores;
            p.insert(p.end(), {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
            con.Execute("update QRH_BASE_TSERVTERC set BDCODCENTRO = ?, BDCODTPCC = ?, BDREFSERV = ?, BDDATASERV = ?, "
                        "BDDATAPAGSERV = ?, BDVALORSERV = ?, BDPERCISS = ?, BDNRDOC = ?, BDCODCID = ?, BDCODTIPO = ?, "
                        "BDLOTEIMPORTACAO = ?, BDHORASERV = '" +
                            hora + "' where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                        p);
        }
    } catch (...) {
        // Leaves neither a transaction nor an open row behind, so the handler in Execute has
        // nothing more to undo and just reports the line.
        if (con.InTransaction())
            con.Rollback();
        FState = TDataSetState::dsBrowse;
        throw;
    }
    // Makes the service visible to later lines: a second line with the same company, worker and
    // document in that month edits this row instead of inserting another.
    FLinhas[Chave(s.CodEmp, s.CodTer, s.NrDoc)] = s;
    FState = TDataSetState::dsBrowse;
}

// Closes the transaction Post leaves open; without an open one it does nothing.
void TLancamentoServicoMGR::CommitRetanning() {
    TConexao &con = *ConexaoAtual();
    if (con.InTransaction())
        con.Commit();
}

// Reads the service from the table, not from the loaded register. Returns false and leaves prDados
// untouched when the service does not exist. The hour includes the seconds here, unlike in
// Select_ServicoMes.
bool TLancamentoServicoMGR::getDadosServico(int prCodEmp, int prCodTer, int prCodServ, TDadosServico &prDados) {
    const TQueryResult r = ConexaoAtual()->Query(
        "select BDDATASERV, BDDATAPAGSERV, coalesce(extract(hour from BDHORASERV) * 3600 + extract(minute from "
        "BDHORASERV) * 60 + cast(extract(second from BDHORASERV) as integer), 0) from QRH_BASE_TSERVTERC where "
        "BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
        {Variant(prCodEmp), Variant(prCodTer), Variant(prCodServ)});
    if (r.rows.empty())
        return false;
    // Clears what the caller passed in, so that a service without a date does not keep the date or
    // reference of an earlier one.
    prDados = TDadosServico();
    if (!r.rows[0][0].IsNull()) {
        prDados.DataServ = r.rows[0][0].AsDateTime();
        prDados.Referencia = prDados.DataServ.Year() * 100 + prDados.DataServ.Month();
    }
    prDados.DataPag = r.rows[0][1].IsNull() ? TDateTime() : r.rows[0][1].AsDateTime();
    prDados.Hora = r.rows[0][2].AsInteger();
    return true;
}

// Codes count up separately for each company and worker: without services the maximum is 0 and an
// increment of 1 gives 1, after code 7 it gives 8. The code is not reserved, so a row has to be
// inserted before the next code for the same pair is asked for.
int TLancamentoServicoMGR::GetChaveServicoTerc_Integracao(int prCodEmp, int prCodTer, int prIncremento) {
    return ConexaoAtual()
               ->Query("select coalesce(max(BDCODSERV), 0) from QRH_BASE_TSERVTERC where BDCODEMP = ? and "
                       "BDCODTER = ?",
                       {Variant(prCodEmp), Variant(prCodTer)})
               .rows.at(0)
               .at(0)
               .AsInteger() +
           prIncremento;
}

// Returns true when the registration is not enough to calculate with, which includes a worker code
// that TTERCEIRO does not have.
bool TLancamentoServicoMGR::CadastroIncompleto(int prCodTer, const std::string &, int, TInconsistencias_JOV *, int) {
    const TQueryResult t =
        ConexaoAtual()->Query("select BDCPFTER from TTERCEIRO where BDCODTER = ?", {Variant(prCodTer)});
    if (t.rows.empty())
        return true;
    // The CPF joins the person's services of the month for the INSS ceiling and the IRRF.
    const std::string cpf = t.rows[0][0].IsNull() ? "" : t.rows[0][0].AsString();
    // A CPF made up of blanks and punctuation alone, such as an unfilled input mask, counts as
    // missing. The digits themselves are not verified here.
    return cpf.find_first_not_of(" .-/") == std::string::npos;
}

// --- the import --------------------------------------------------------------------------------------

TImportacaoLanServTercCSVMgr::TImportacaoLanServTercCSVMgr(TComponent *prOwner) : TImportacao_Padrao_MGR(prOwner) {
    Inicializa();
}

TImportacaoLanServTercCSVMgr::~TImportacaoLanServTercCSVMgr() {
    // The registers go first, then the auxiliary query object, which was created without an owner
    // and so has to be deleted here.
    FListDaoMensais.clear();
    delete FDAOAux;
}

TImportacaoLanServTercCSVMgr *TImportacaoLanServTercCSVMgr::CreateMgr(TComponent *prOwner) {
    return new TImportacaoLanServTercCSVMgr(prOwner);
}

void TImportacaoLanServTercCSVMgr::Inicializa() {
    TImportacao_Padrao_MGR::Inicializa();
    FTipoImportacaoAutomatica = TTipoImportacaoAutomatica::tiaIntegracaoArquivosCliente;
    FLinha.clear();
    FRegistro = 0;
    FScriptCalculo.clear();
    // Created once and kept, so Inicializa can run again on the same object without losing the
    // earlier one.
    if (!FDAOAux)
        FDAOAux = new TSQLMGR(nullptr);
    FLogEvent = std::make_unique<TLogEvent>();
    FLogEvent->InicializaVariaveis(1);
    FListDaoMensais.clear();
}

std::string TImportacaoLanServTercCSVMgr::GetDescLayout() { return "Layout Importação Serviços RPA"; }

// The example shows the shape the reader expects: eight fields, decimal commas and a semicolon
// after each field.
std::string TImportacaoLanServTercCSVMgr::GetObservacaoLayout() {
    return "Layout importação de serviços RPA\rFormato CSV/TXT \rVersão 1.0\r07/11/2022\r\r* - Informação "
           "obrigatória.\rExemplo: "
           "900001;123456789;123456789012345;31122022;31122022;123,1234;123456789,12;1234567890;";
}

TDAOFactory *TImportacaoLanServTercCSVMgr::GetRegistrosLayout() { return RegistrosLayoutUnico(); }

// Descriptive text alone: the lengths, formats and order given here are enforced by hand in
// SetaValores, so a change to one has to be made in the other. The result stays owned by
// FClientLayout.
TDAOFactory *TImportacaoLanServTercCSVMgr::GetLayout() {
    NovoLayout();
    AddCampoLayout(0, "Cód. Empresa*", "Código da Empresa",
                   "Campo numérico.\r^Qtdade máx. de caracteres: 6.\r^Ex.: 900001");
    AddCampoLayout(0, "Cód. Autônomo*", "Código do Autônomo",
                   "Campo numérico.\r^Qtdade máx. de caracteres: 9.\r^Ex.: 123456789");
    AddCampoLayout(0, "Nº do documento*", "Nº do documento",
                   "Campo numérico.\r^Qtdade máx. de caracteres: 15\rEx.: 123456789012345");
    AddCampoLayout(0, "Data Serviço*", "Data do serviço",
                   "Formato ^DDMMAAAA\r^Qtdade máx. de caracteres: 8.\r^Ex.: 31122022");
    AddCampoLayout(0, "Data Pagamento*", "Data do pagamento",
                   "Formato ^DDMMAAAA\r^Qtdade máx. de caracteres: 8.\r^Ex.: 31122022");
    AddCampoLayout(0, "% de ISS", "% de ISS",
                   "Campo numérico, usar virgula(,) como separador decimal.\r^Qtdade máx. de caracteres antes da "
                   "virgula: 3.\r^Qtdade máx. de caracteres depois da virgula: 4.\r^Ex.: 123,1234");
    AddCampoLayout(0, "Valor do documento*", "Valor do documento/serviço",
                   "Campo numérico, usar virgula(,) como separador decimal.\r^Qtdade máx. de caracteres antes da "
                   "virgula: 9.\r^Qtdade máx. de caracteres depois da virgula: 2.\r^Ex.: 123456789,12");
    AddCampoLayout(0, "Cód. do Centro de Custos", "Código do centro de custos/tomador",
                   "Campo numérico.\r^Qtdade máx. de caracteres: 10.\r^Ex.: 1234567890");
    return FClientLayout.get();
}

// Asks the database for the batch number that is stamped on the rows of this run and later selects
// them for the calculation.
void TImportacaoLanServTercCSVMgr::GenLoteImportacao() {
    FDAOAux->CommandText("select * from SP_GENIMPORTACAO_SERVRPA");
    FCodigoLoteImportacao = FDAOAux->FieldByName("BDLOTEIMPORTACAO").AsInteger();
}

// Cuts the text up to the next semicolon off FLinha. Without a semicolon it returns an empty text
// and leaves the rest in place: "900001;123" gives "900001", then an empty text, with "123" still
// in FLinha.
std::string TImportacaoLanServTercCSVMgr::ProximoCampo() {
    const size_t p = FLinha.find(';');
    if (p == std::string::npos)
        return "";
    std::string campo = FLinha.substr(0, p);
    FLinha.erase(0, p + 1);
    return campo;
}

void TImportacaoLanServTercCSVMgr::Execute() {
    TImportacao_Padrao_MGR::Execute();
    const auto inicio = std::chrono::steady_clock::now();
    // Progress moves only once a run has lasted over a second, which spares short imports the
    // screen updates.
    const auto passouUmSegundo = [&] { return std::chrono::steady_clock::now() - inicio > std::chrono::seconds(1); };
    FDataInicial = FDataFinal = TDateTime();
    // A value that is not above zero makes ExecutaCalc select nothing, so a run whose batch number
    // was not obtained cannot calculate the services of another.
    FCodigoLoteImportacao = -1;
    FArquivoNaoEncontrado = false;
    FLinhas = FServicosGravados = FServicosCalculados = FServicosJaCalculados = 0;
    FServicosDoArquivo.clear();
    FMensagemFinal.clear();
    GenLoteImportacao();
    if (FArquivo.empty())
        return;
    // With an error code the check does not throw: a path that cannot be examined is reported as
    // not found.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FArquivo, ec)) {
        FArquivoNaoEncontrado = true;
        DlgInfOk("Arquivo não encontrado.");
        return;
    }
    // Binary mode hands over the bytes unchanged; the carriage returns are taken off line by line
    // below.
    std::ifstream f(FArquivo, std::ios::binary);
    if (!f)
        throw EDadosInvalidos("O arquivo " + FArquivo + " não pode ser lido.");
    std::stringstream bytes;
    bytes << f.rdbuf();
    std::string texto = bytes.str();
    // A byte order mark would otherwise stick to the first company code and make it fail the
    // digits check.
    if (texto.rfind("\xEF\xBB\xBF", 0) == 0)
        texto.erase(0, 3);
    // The whole file is refused before any of its lines is stored, unlike a bad field, which costs
    // just its own line.
    if (const int ruim = LinhaNaoUtf8(texto); ruim > 0)
        throw EDadosInvalidos("O arquivo " + FArquivo + " não pode ser lido como UTF-8 (linha " + std::to_string(ruim) +
                              "); exporte-o de novo em UTF-8.");
    std::vector<std::string> linhas;
    // Blank lines in the middle are kept, so that an index plus one is the line number in the
    // file. A line feed at the very end adds no extra line.
    for (size_t i = 0; i < texto.size();) {
        size_t fim = texto.find('\n', i);
        if (fim == std::string::npos)
            fim = texto.size();
        std::string l = texto.substr(i, fim - i);
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        linhas.push_back(std::move(l));
        i = fim + 1;
    }
    FLinhas = static_cast<int>(linhas.size());

    TfrStatusProcesso proprio;
    // The local status object stands in when the caller supplied none; it has to outlive
    // ExecutaCalc, which also receives this pointer.
    TfrStatusProcesso *status = FStatusProcesso ? FStatusProcesso : &proprio;
    status->SetLabelPrincipal("Importação serviços RPA, aguarde...");
    // One step more than there are lines, so the bar reaches its end after the calculation and not
    // with the last line.
    status->SetMaximoPrincipal(FLinhas + 1);
    status->SetLabelSecundario("Cálculo serviços RPA, aguarde...");

    for (int i = 0; i < FLinhas; ++i) {
        FRegistro = i + 1;
        if (passouUmSegundo())
            status->SetPosicaoPrincipal(FRegistro);
        FLinha = linhas[static_cast<size_t>(i)];
        // Quotes are dropped wherever they stand, so quoted and plain fields read alike. A
        // semicolon between quotes still separates fields.
        FLinha.erase(std::remove(FLinha.begin(), FLinha.end(), '"'), FLinha.end());
        // SetaValores sets it again once the line has a row in edit or insert; a line refused
        // before that leaves it false.
        FRegistroAberto = false;
        // One bad line does not end the import: the loop goes on with the next, and lines already
        // committed stay.
        try {
            ProcessaRegistro();
        } catch (const std::exception &) {
            // Nothing of the line is kept: its row and its transaction go.
            if (FLanServTercDAO && FLanServTercDAO->State() != TDataSetState::dsBrowse)
                FLanServTercDAO->Cancel();
            else if (ConexaoAtual()->InTransaction())
                ConexaoAtual()->Rollback();
            Add_Erro(FRegistro, "Processo: Importação - Registro não importado, por favor verifique o arquivo.");
        }
    }
    // Runs even when no line was accepted; the selection by batch is then simply empty.
    ExecutaCalc(status);
    status->SetPosicaoPrincipal(FLinhas + 1);

    // Errors outrank warnings: one refused line is enough for the first message, whatever else was
    // noted.
    const TInconsistencias_JOV &lista = FInconsistencias_JOV;
    if (lista.CountErros() > 0)
        FMensagemFinal = "Importação Finalizada!\rRegistros não importados, por favor verifique o arquivo.";
    else if (lista.CountAtencao() > 0 || lista.CountInformativo() > 0)
        FMensagemFinal = "Importação Finalizada!\rInconsistências foram encontradas, por favor verifique o arquivo.";
    else
        FMensagemFinal = "Importação realizada com sucesso!";
    DlgInfOk(FMensagemFinal);
    // FLanServTercDAO points into a register of this map, so it is set to null as soon as the map
    // is cleared.
    FListDaoMensais.clear();
    FLanServTercDAO = nullptr;
}

// Returns true when the line is inconsistent, not when it succeeded. Most field errors are
// collected instead of stopping at the first, so one run tells the user what is wrong with the
// line; an unreadable service month throws, because there is no register to work in.
bool TImportacaoLanServTercCSVMgr::SetaValores() {
    bool inconsistente = false;
    const auto erro = [&](const std::string &texto) {
        Add_Erro(FRegistro, texto);
        inconsistente = true;
    };
    // The first four fields are taken together because the service date, the fourth, decides which
    // register the other three are searched in.
    const std::string empresa = ProximoCampo();
    const std::string terceiro = ProximoCampo();
    const std::string documento = ProximoCampo();
    const std::string dataServ = ProximoCampo();

    // The service month names the register the line is searched in; a line without it is no service.
    const std::string textoMes = dataServ.size() >= 4 ? dataServ.substr(4, 4) + dataServ.substr(2, 2) : "";
    // "31122022" became "202212". A text shorter than four characters gives an empty month and
    // ends here; the exception reaches Execute, which reports the line.
    if (!SoNumeros(textoMes) || textoMes.size() > 9)
        throw EConvertError("'" + textoMes + "' is not a valid integer value");
    const int mes = std::stoi(textoMes);
    // One register per month is loaded at its first line and reused by the later ones, so lines of
    // the same month see what earlier ones posted.
    auto &registro = FListDaoMensais[textoMes];
    if (!registro) {
        registro.reset(TLancamentoServicoMGR::CreateMgr(this, true));
        registro->Select_ServicoMes(mes);
    }
    FLanServTercDAO = registro.get();
    TLancamentoServicoMGR &dao = *FLanServTercDAO;
    // A known company, worker and document in the service month means the stored service is
    // replaced. The same document under another month is not found and becomes a new service.
    if (dao.SearchKey(empresa, terceiro, documento))
        dao.Edit();
    else
        dao.Append();
    FRegistroAberto = true;

    if (FLinha.empty())
        erro("Processo: Importação - Registro sem informações.");

    // Both stay 0 when their field is refused; the company lookup below is skipped in that case.
    int codEmp = 0, codTer = 0;
    if (!SoNumeros(empresa))
        erro("Processo: Importação - Cód. Empresa inválido.");
    else if (empresa.size() > 6)
        erro("Processo: Importação - Cód. Empresa inválido, verifique a quantidade de caracteres, máximo 6 "
             "caracteres.");
    else
        dao.SetCODEMP(codEmp = std::stoi(empresa));

    if (!SoNumeros(terceiro))
        erro("Processo: Importação - Cód. Autônomo inválido.");
    else if (terceiro.size() > 9)
        erro("Processo: Importação - Cód. Autônomo inválido, verifique a quantidade de caracteres, máximo 9 "
             "caracteres.");
    else
        dao.SetCODTER(codTer = std::stoi(terceiro));

    if (!SoNumeros(documento))
        erro("Processo: Importação - Número documento inválido.");
    else if (documento.size() > 15)
        erro("Processo: Importação - Número documento inválido, verifique a quantidade de caracteres, máximo 15 "
             "caracteres.");
    else
        dao.SetNRDOC(documento);

    const std::string dataPag = ProximoCampo();
    // The length is tested apart from the date itself to give the user the more precise message;
    // shorter texts fall through to the calendar check.
    if (dataPag.size() > 8)
        erro("Processo: Importação - Data do pagamento inválida, verifique a quantidade de caracteres, máximo 8 "
             "caracteres, formato DDMMYYYY.");
    else if (const auto d = DataDDMMAAAA(dataPag); !d)
        erro("Processo: Importação - Data do pagamento inválida.");
    else
        dao.SetDATAPAGSERV(*d);

    TDateTime dataServico;
    if (dataServ.size() > 8)
        erro("Processo: Importação - Data do serviço inválida, verifique a quantidade de caracteres, máximo 8 "
             "caracteres, formato DDMMYYYY.");
    else if (const auto d = DataDDMMAAAA(dataServ); !d)
        erro("Processo: Importação - Data do serviço inválida.");
    else
        dao.SetDATASERV(dataServico = *d);
    // A refused date still gives a month to look the company up in, so its errors are reported in
    // the same run: "31022022" is no date, but leaves 202202 from the text.
    const int competencia = dataServico.Days() != 0 ? dataServico.Year() * 100 + dataServico.Month() : mes;

    const std::string iss = ProximoCampo();
    if (const auto [antes, depois] = PartesDaVirgula(iss); antes > 3 || depois > 4)
        erro("Processo: Importação - Valor de ISS inválido, verifique a quantidade de caracteres, máximo antes da "
             "virgula 3 caracteres, máximo após a virgula 4 caracteres.");
    else {
        // The rate is optional: a field that does not parse, such as an empty one, counts as zero.
        const Currency perc = NumeroComVirgula(iss).value_or(Currency());
        // A rate below nothing or above the whole would pay the worker more than his service.
        if (perc < Currency() || perc > Currency::FromUnits(100))
            erro("Processo: Importação - Valor de ISS inválido.");
        else
            dao.SetPERCISS(perc);
    }

    const std::string valor = ProximoCampo();
    // Unlike the rate, the value must be there and must parse. Zero is accepted, so such a service
    // is stored, and ExecutaCalc later notes it as having no value instead of calculating it.
    const std::optional<Currency> v = NumeroComVirgula(valor);
    // A value below zero is no payment (the file's -1 is the common way of writing "unknown").
    if (v && *v >= Currency()) {
        // "123456789,12" has 9 and 2 characters and just passes. The spaces around the number are
        // not counted.
        if (const auto [antes, depois] = PartesDaVirgula(Aparado(valor)); antes > 9 || depois > 2)
            erro("Processo: Importação - Valor pagamento inválido, verifique a quantidade de caracteres, máximo "
                 "antes da virgula 9 caracteres, máximo após a virgula 2 caracteres.");
        else
            dao.SetVALORSERV(*v);
    } else
        erro("Processo: Importação - Valor pagamento inválido.");

    // The company in the service month: its city and its cost-centre plan.
    int cidadeEmpresa = 0, plano = 0;
    std::string nomeEmpresa;
    if (codEmp > 0) {
        // Must precede the query, whose reference view depends on the month being worked in.
        FDAOAux->SetCompentencia(competencia);
        // The city is the company's register's (TEMPRESAS); the plan and the name are those of the month.
        FDAOAux->CommandText("SELECT E.BDCODEMP, E.BDCODCID, R.BDCODCENTROS, COALESCE(R.BDNOMEMP, E.BDNOMEMP) "
                             "FROM TEMPRESAS E LEFT JOIN VW_TEMPRESAS_REF R ON R.BDCODEMP = E.BDCODEMP "
                             "WHERE E.BDCODEMP = " +
                             std::to_string(codEmp));
        if (FDAOAux->IsEmpty())
            erro("Processo: Importação - Cód. Empresa inválido.");
        else {
            // Null counts as 0, meaning no city or no plan. A company without a row in the month's
            // view is still found, thanks to the left join, but has no plan.
            cidadeEmpresa = FDAOAux->Fields(1).IsNull() ? 0 : FDAOAux->Fields(1).AsInteger();
            plano = FDAOAux->Fields(2).IsNull() ? 0 : FDAOAux->Fields(2).AsInteger();
            nomeEmpresa = FDAOAux->Fields(3).AsString();
        }
    }

    // The last field is taken from what is left of the line instead of through ProximoCampo, so
    // its closing semicolon is optional: "123;" and "123" both give 123.
    std::string centro = FLinha;
    if (const size_t p = centro.find(';'); p != std::string::npos)
        centro.erase(p, 1);
    int codTpcc = 0, cidadeTomador = 0;
    const std::string centroAparado = Aparado(centro);
    // A cost centre is named by digits of which one is not zero; a blank field or "000" means the
    // service has none and goes to the last branch.
    const bool numeroPositivo = SoNumeros(centroAparado) && centroAparado.find_first_not_of('0') != std::string::npos;
    if (numeroPositivo) {
        // The order of these checks matters to the conversions: ten digits at most fit stoll, and
        // the limit that follows keeps stoi from overflowing, as with "3000000000". The untrimmed
        // text is tested, so spaces around the code are refused.
        if (plano <= 0)
            erro("Processo: Importação - Cód. centro de custos inválido, empresa sem \"Plano de centro de custos\" "
                 "cadastrado.");
        else if (!SoNumeros(centro))
            erro("Processo: Importação - Cód. centro de custos inválido.");
        else if (centro.size() > 10)
            erro("Processo: Importação - Cód. centro de custos inválido inválido, verifique a quantidade de "
                 "caracteres, máximo 10 caracteres.");
        else if (std::stoll(centro) > 2147483647LL)
            erro("Processo: Importação - Cód. centro de custos inválido.");
        else {
            FDAOAux->SetCompentencia(competencia);
            FDAOAux->CommandText(
                "    SELECT TPCC.BDCODCENTRO, TPCC.BDCODTPCC, TOMEND.BDCODCID       FROM CENTROS_TPCC TPCC  LEFT JOIN "
                "VW_QRH_BASE_TCUSTOM_END TOMEND ON (TPCC.BDCODCENTRO = TOMEND.BDCODCENTRO AND                       "
                "                        TPCC.BDCODTPCC = TOMEND.BDCODTPCC)      WHERE TPCC.BDCODCENTRO = " +
                std::to_string(plano) + " AND TPCC.BDCODTPCC = " + std::to_string(std::stoi(centro)));
            // The code may exist in another plan; it has to belong to the plan the company uses in
            // that month.
            if (FDAOAux->IsEmpty())
                erro("Processo: Importação - Cód. centro de custos inválido, não faz parte do plano de centro de "
                     "custos da empresa " +
                     std::to_string(codEmp) + " - " + nomeEmpresa + ".");
            else {
                codTpcc = std::stoi(centro);
                dao.SetCODTPCC(codTpcc);
                dao.SetCODCENTRO(plano);
                // Comes from the left-joined address, so 0 means the customer has no city on
                // record and the company's is used instead.
                cidadeTomador = FDAOAux->Fields(2).IsNull() ? 0 : FDAOAux->Fields(2).AsInteger();
            }
        }
    } else {
        // Written explicitly because an edited row still holds its stored cost centre, which the
        // file has now removed.
        dao.SetCODTPCC(0);
        dao.SetCODCENTRO(0);
    }

    // What follows asks the database for a new code and completes the row, so it is done just for
    // a line that passed the checks above.
    if (!inconsistente) {
        // With a cost centre, the customer's city comes before the company's; without one, the
        // worker's city does. The company's city remains when the preferred one is missing or
        // zero.
        int cidade = cidadeEmpresa;
        if (codTpcc > 0) {
            if (cidadeTomador > 0)
                cidade = cidadeTomador;
        } else {
            FDAOAux->SetCompentencia(competencia);
            FDAOAux->CommandText("SELECT TER.BDCODCID FROM VW_TTERCEIRO TER WHERE TER.BDCODTER = " +
                                 std::to_string(codTer));
            if (!FDAOAux->IsEmpty() && !FDAOAux->Fields(0).IsNull() && FDAOAux->Fields(0).AsInteger() != 0)
                cidade = FDAOAux->Fields(0).AsInteger();
        }
        dao.SetCODCID(cidade);
        // A replaced service keeps its code, since Post finds the row to update by it.
        if (dao.State() == TDataSetState::dsInsert)
            dao.SetCODSERV(TLancamentoServicoMGR::GetChaveServicoTerc_Integracao(codEmp, codTer, 1));
        dao.SetHORASERV(HoraServicoImportado);
        dao.SetCODTIPO(TipoServicoImportado);
        // Also set on a replaced service, which moves it into this batch; otherwise the
        // calculation would not select it.
        dao.SetLOTEIMPORTACAO(FCodigoLoteImportacao);
    }
    return inconsistente;
}

// Takes one line from text to committed row; returns true when the service was stored and false
// when the line was refused.
bool TImportacaoLanServTercCSVMgr::ProcessaRegistro() {
    bool inconsistente = SetaValores();
    TLancamentoServicoMGR &dao = *FLanServTercDAO;
    const TLancamentoServicoMGR::TLinhaServico &s = dao.Atual();
    const int mes = s.DataServ.Year() * 100 + s.DataServ.Month();
    // The registration and the lock are checked only for lines whose fields passed, because the
    // lookups need valid codes and a valid date.
    if (!inconsistente && TLancamentoServicoMGR::CadastroIncompleto(s.CodTer, "", 0, &FInconsistencias_JOV, mes)) {
        Add_Erro(FRegistro, "Autônomo " + std::to_string(s.CodTer) + " com cadastro incompleto. ");
        inconsistente = true;
    }
    if (!inconsistente && TemBloqueioDeLancamentos(*FDAOAux, s.CodEmp, mes, FormularioCalculo, 2, 0)) {
        Add_Erro(FRegistro, GetMsgBloqueioFormulario(FormularioCalculo, s.DataServ, 0));
        inconsistente = true;
    }
    if (inconsistente) {
        // Closes the row opened by SetaValores, so that no edit is left pending when the next line
        // or the calculation starts.
        if (dao.State() != TDataSetState::dsBrowse)
            dao.Cancel();
        return false;
    }
    // Each line is its own transaction: a later failure, in the file or in the calculation, does
    // not take this service back.
    dao.Post();
    dao.CommitRetanning();
    ++FServicosGravados;
    // Days() of zero marks a limit not set yet; the first stored service sets both ends of the
    // period and later ones widen it.
    if (FDataInicial.Days() == 0 || s.DataServ < FDataInicial)
        FDataInicial = s.DataServ;
    if (FDataFinal.Days() == 0 || s.DataServ > FDataFinal)
        FDataFinal = s.DataServ;
    // A service the file names twice is calculated once, and its messages name the last of its lines.
    auto it = std::find_if(FServicosDoArquivo.begin(), FServicosDoArquivo.end(), [&](const TChaveServicoLote &k) {
        return k.CodEmp == s.CodEmp && k.CodTer == s.CodTer && k.CodServ == s.CodServ;
    });
    if (it != FServicosDoArquivo.end())
        it->Linha = FRegistro;
    else
        FServicosDoArquivo.push_back({s.CodEmp, s.CodTer, s.CodServ, FRegistro});
    return true;
}

// Valid only while ExecutaCalc runs, which creates FCalculo at its start and destroys it at its
// end.
TServicoCalculado TImportacaoLanServTercCSVMgr::CalculaServico(const TChaveServicoLote &prServico) {
    return FCalculo->CalculaEGrava(prServico.CodEmp, prServico.CodTer, prServico.CodServ);
}

// Calculates the services of the batch in groups that share a transaction, with a savepoint around
// each service. Returns true when at least one was calculated without an error.
bool TImportacaoLanServTercCSVMgr::ExecutaCalc(TfrStatusProcesso *prStatusProcesso) {
    TConexao &con = *ConexaoAtual();
    FScriptCalculo.clear();
    FCalculo = std::make_unique<TCalculoServicoAutonomo>();
    const auto inicio = std::chrono::steady_clock::now();

    // The batch's services in the order the month taxes them (service date, hour, code), so that each
    // takes its share of the INSS ceiling and of the IRRF table after those that come before it.
    std::vector<TChaveServicoLote> servicos;
    // Runs parallel to servicos: the same index holds the name, date and value of the same
    // service, used for the messages and the check of the value.
    std::vector<TServicoCalculado> dados;
    if (FCodigoLoteImportacao > 0) {
        // The batch's services through the calculation's selection, filtered by the batch alone (every company
        // and date it holds); each is then calculated whether or not it was stored (the import decides).
        TCalculo_Autonomo &selecao = FCalculo->Calculo();
        selecao.FFiltroLoteImportacao = FCodigoLoteImportacao;
        for (const TCalculo_Autonomo::TServicoSelecionado &row :
             FCalculo->SelecionaServicos(TCondicoesAutonomo(), TDateTime(), TDateTime(), true)) {
            TChaveServicoLote k{row.CodEmp, row.CodTer, row.CodServ, 0};
            for (const TChaveServicoLote &f : FServicosDoArquivo)
                if (f.CodEmp == k.CodEmp && f.CodTer == k.CodTer && f.CodServ == k.CodServ)
                    k.Linha = f.Linha;
            servicos.push_back(k);
            TServicoCalculado d;
            d.Nome = row.Nome;
            d.DataServ = row.DataServ;
            d.Valor = row.Valor;
            dados.push_back(d);
        }
        FCalculo->EncerraSelecao();
    }
    if (prStatusProcesso)
        prStatusProcesso->SetMaximoSecundario(static_cast<int>(servicos.size()) + 1);
    const int empresaAuditoria = servicos.empty() ? 0 : servicos.front().CodEmp;

    bool calculou = false;
    int semCommit = 0;
    // This and the description are declared outside the loop so that the outer handler can name
    // the service at which the run stopped.
    int ultimaLinha = 0;
    std::string descricao;
    // The number of expenses queued before the current service. It lives outside the loop because
    // both handlers cut the list back to it.
    size_t despesasAntes = 0;
    // The financial module hears of a service's net pay only once its commit has it stored.
    const auto commit = [&] {
        if (con.InTransaction()) {
            con.Commit();
            FCalculo->EntregaDespesas();
        }
    };
    try {
        con.StartTransaction();
        for (size_t i = 0; i < servicos.size(); ++i) {
            const TChaveServicoLote &k = servicos[i];
            const TServicoCalculado &d = dados[i];
            ultimaLinha = k.Linha;
            descricao = " Empresa: " + Zeros(k.CodEmp, 5) + ". Autônomo: " + Zeros(k.CodTer, 6) + " - " + d.Nome + "." +
                        " Serviço " + Zeros(k.CodServ, 6) + " de " + Dia(d.DataServ) + ".";
            // Only services calculated without an error count here, so after the eleventh the
            // commit waits for the next turn of the loop; skipped services do not bring it closer.
            if (semCommit >= ServicosPorCommit) {
                if (prStatusProcesso && std::chrono::steady_clock::now() - inicio > std::chrono::seconds(1))
                    prStatusProcesso->SetPosicaoSecundario(static_cast<int>(i) + 1);
                commit();
                semCommit = 0;
                con.StartTransaction();
            }
            if (!FRecalcular && TCalculoServicoAutonomo::Gravado(k.CodEmp, k.CodTer, k.CodServ)) {
                // Stored by an earlier run of the file (one that was stopped, or run again): left alone.
                ++FServicosJaCalculados;
                continue;
            }
            if (d.Valor <= Currency()) {
                Add_Atencao(k.Linha, "Processo: Cálculo - Serviço sem valor informado." + descricao);
                continue;
            }
            // Compared again after the calculation, so errors it added without throwing keep the
            // service from being counted as calculated.
            const int errosAntes = FInconsistencias_JOV.CountErros();
            TServicoCalculado s;
            despesasAntes = FCalculo->Despesas().size();
            // Lets one service be undone without losing the earlier ones of the same uncommitted
            // group.
            con.Savepoint("SERVICO_IMPORTADO");
            try {
                s = CalculaServico(k);
                con.ReleaseSavepoint("SERVICO_IMPORTADO");
            } catch (const EDadosInvalidos &e) {
                // The service stays stored without its calculation; the file's other services go on.
                con.RollbackToSavepoint("SERVICO_IMPORTADO");
                // The expenses queued by the failed service must go with its data, or the next
                // commit would deliver them to the financial module.
                FCalculo->DescartaDespesas(despesasAntes);
                const std::string m = Aparado(e.what());
                // This kind of error is recognised by the opening words of its message alone, so
                // the wording thrown by the calculation and this text have to change together.
                if (m.rfind("O valor para contabilização não confere", 0) == 0)
                    Add_Erro(k.Linha, "Processo: Cálculo - Diferença na contabilização do serviço." + descricao);
                else
                    Add_Erro(k.Linha, "Erro no cálculo (" + m + ")." + descricao);
                continue;
            }
            // These are notes, not errors: the service remains calculated and is still logged and
            // counted below.
            if (s.Liquido < Currency())
                Add_Informativo(k.Linha, "Processo: Cálculo - Valor do serviço ficou negativo." + descricao);
            else if (s.Liquido.IsZero() && !s.Itens.empty())
                Add_Informativo(k.Linha, "Processo: Cálculo - Valor do serviço ficou zerada." + descricao);
            if (s.Liquido <= Currency() && s.Itens.empty())
                Add_Atencao(k.Linha, "Processo: Cálculo - Autônomo sem verbas associadas." + descricao);
            if (FInconsistencias_JOV.CountErros() == errosAntes) {
                FLogEvent->ResetaVariaveis();
                FLogEvent->SetDadosPrincipais("BDCODEMP", std::to_string(empresaAuditoria));
                FLogEvent->SetTipoAcao(4);
                FLogEvent->AddAcao("Cálculo de autônomo através de importação.");
                FLogEvent->AddAcao("Autônomo: " + std::to_string(s.CodTer));
                FLogEvent->GravaLog();
                calculou = true;
                ++semCommit;
                ++FServicosCalculados;
            }
        }
        // Commits the last group, which is usually smaller than ServicosPorCommit, and delivers
        // its expenses.
        commit();
        if (prStatusProcesso)
            prStatusProcesso->SetPosicaoSecundario(static_cast<int>(servicos.size()) + 1);
    } catch (const std::exception &e) {
        // What the run calculated before the failure is kept whole or not at all; the services stay stored.
        if (con.InTransaction()) {
            // Undoes the service at hand and commits those before it in the group. Should that
            // throw as well, the whole open group is rolled back and the queued expenses are
            // dropped; groups committed earlier are not affected.
            try {
                con.RollbackToSavepoint("SERVICO_IMPORTADO");
                FCalculo->DescartaDespesas(despesasAntes);
                commit();
            } catch (const std::exception &) {
                if (con.InTransaction())
                    con.Rollback();
                FCalculo->DescartaDespesas();
            }
        }
        Add_Erro(ultimaLinha, "Erro no cálculo (" + Aparado(e.what()) + ")." + descricao);
    }
    FScriptCalculo.clear();
    FCalculo.reset();
    if (!calculou && FRegistroAberto && FLanServTercDAO && FLanServTercDAO->State() != TDataSetState::dsBrowse) {
        FLanServTercDAO->Cancel();
        Add_Informativo(servicos.empty() ? 0 : ultimaLinha,
                        "Processo: Cálculo - Registro não importado, verifique as informações.");
    }
    return calculou;
}

} // namespace folha
