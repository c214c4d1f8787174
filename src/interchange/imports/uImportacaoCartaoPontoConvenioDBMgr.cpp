/*
 * Turns native time-card lines into rows of in-memory write sets (normal sheet, intermittent
 * contracts, salary advance, one-off payroll, absences, health-plan co-participation) and then
 * hands those sets to a tree view. Execute works out the competence, converts a layout file to
 * native lines through TArquivo, creates the empty sets, loads the look-up maps and only then
 * walks the lines. For a line, EstaConsistente checks the columns, SetDados picks the target and a
 * setter reads the columns through Le and passes a Prologo gate before it posts. FRef, the
 * competence as YYYYMM, is shared by the queries, the gates and the rows, so it must be set before
 * anything else is loaded.
 */
#include "interchange/imports/uImportacaoCartaoPontoConvenioDBMgr.h"

#include "engine/uMedias.h"
#include "payroll/other/advance/uQRHF_EMP_TPLANLANC_ADSALDBMGR.h"
#include "payroll/other/oneoff/uQRHF_EMP_TPLANLANC_FADBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uTiposLancamentos.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uFaltasItensMGR.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <optional>

namespace folha {

namespace {

// Blank, missing or unreadable text becomes 0, which the callers treat as "not given"; a column
// that really holds zero cannot be told apart from an empty one.
long long Numero(const std::string &s) {
    int64_t n = 0;
    return TextToInt64(Trim(s), n) ? n : 0;
}

//! A day/month/year text (two-digit years in the window 1950-2049); nullopt when it is not a date.
std::optional<TDateTime> DataDMA(const std::string &prTexto) {
    // Exactly two slashes are required, so a date typed without separators is refused here and its
    // columns must be joined with slashes first.
    const std::vector<std::string> p = SplitString(Trim(prTexto), '/');
    if (p.size() != 3)
        return std::nullopt;
    // Digits are tested before Numero is used, because Numero would turn a bad part into 0 instead
    // of refusing it.
    for (const std::string &x : p)
        if (x.empty() || x.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
    int ano = int(Numero(p[2]));
    // Years 00 to 49 fall in 2000-2049 and 50 to 99 in 1950-1999: "24" gives 2024 and "87" gives
    // 1987. A year of three or more digits is taken as written.
    if (p[2].size() <= 2)
        ano += ano < 50 ? 2000 : 1900;
    const int mes = int(Numero(p[1])), dia = int(Numero(p[0]));
    // The month and year are tested to the left of DaysInMonth, so that call never receives values
    // out of range; it then refuses days such as 31/04.
    if (mes < 1 || mes > 12 || dia < 1 || ano < 1 || ano > 9999 || dia > DaysInMonth(ano, mes))
        return std::nullopt;
    return TDateTime::EncodeDate(ano, mes, dia);
}

std::string NaoEData(const std::string &prTexto) { return "'" + prTexto + "' não é uma data válida"; }

// Currency keeps four implied decimals in its raw value, so hundredths are multiplied by 100: 1234
// becomes raw 123400, which is 12.34.
Currency Centesimos(long long n) { return Currency::FromRaw(n * 100); }

} // namespace

//! The values of one native time-card line, read once.
struct TImportacaoCartaoPontoConvenioDBMgr::TLinhaPonto {
    // Colaborador is the registered code found through FPorCodigo, 0 when there is none;
    // ColaboradorArquivo is the code as the file wrote it, kept for messages.
    int Empresa = 0, Colaborador = 0, ColaboradorArquivo = 0;
    // Both dates stay null when their columns do not hold a valid date, so users must test them
    // before comparing.
    TDateTime DataLancamento, DataFalta;
    std::string TextoDataLancamento;
    Currency Referencia, Valor;
    // VerbaPlanilha includes the extra digits of columns 80-81 and serves the payroll sheets;
    // VerbaArquivo leaves them out and serves absences and health plans.
    int VerbaPlanilha = 0, VerbaArquivo = 0, Dependente = 0, HorasFalta = 0;
};

TImportacaoCartaoPontoConvenioDBMgr::TImportacaoCartaoPontoConvenioDBMgr(TComponent *prOwner)
    : TImportacao_Empresa_Padrao_JOV_MGR(prOwner) {}

TImportacaoCartaoPontoConvenioDBMgr::~TImportacaoCartaoPontoConvenioDBMgr() = default;

// Inicializa runs on the finished object and not from the constructor, so an instance made with
// plain new has not been through it.
TImportacaoCartaoPontoConvenioDBMgr *TImportacaoCartaoPontoConvenioDBMgr::CreateMgr(TComponent *prOwner) {
    auto *m = new TImportacaoCartaoPontoConvenioDBMgr(prOwner);
    m->Inicializa();
    return m;
}

// Puts the state of a run back to its starting values; a FTipoCodCol of 0 means that the file's
// employee codes are the registered codes themselves.
void TImportacaoCartaoPontoConvenioDBMgr::Inicializa() {
    TImportacao_Empresa_Padrao_JOV_MGR::Inicializa();
    FTipoCodCol = 0;
    FLinhas = 0;
    FLinhaDasEntradas.clear();
}

// Columns count from 1 and both ends are included: 1 to 4 is the first four characters. A line
// that ends inside the field gives what is left of it, and one that ends before it gives an empty
// text, so short lines need no padding.
std::string TImportacaoCartaoPontoConvenioDBMgr::GetCampoTXT(const std::string &prLinha, int prIni, int prFim) {
    if (prIni < 1 || prFim < prIni || size_t(prIni) > prLinha.size())
        return "";
    return prLinha.substr(size_t(prIni - 1), size_t(prFim - prIni + 1));
}

// Adds the message and its line number together, so that the position of an entry in the
// inconsistency list is also its position in FLinhaDasEntradas. A message added directly to the
// list would shift the pairing for those after it.
void TImportacaoCartaoPontoConvenioDBMgr::Erro(const std::string &prTexto) {
    Inconsistencias().Add_Erro(prTexto);
    FLinhaDasEntradas.push_back(FLinhaAtual);
}

// Same pairing as Erro, for notices that do not count as errors.
void TImportacaoCartaoPontoConvenioDBMgr::Informativo(const std::string &prTexto) {
    Inconsistencias().Add_Informativo(prTexto);
    FLinhaDasEntradas.push_back(FLinhaAtual);
}

// --- write sets and look-up sets ----------------------------------------------------------------------

void TImportacaoCartaoPontoConvenioDBMgr::CriaAlvo(TDAOFactory *prDAO, const std::string &prCaption, bool prSubstituir,
                                                   const std::vector<std::string> &prChave, bool prNodo) {
    // "first 0" brings the table's columns without rows, so the set starts empty and a SearchKey
    // during the run finds rows of this run, not stored ones.
    prDAO->PreparaVazia("select first 0 * from " + prDAO->TableName());
    TNodoImportacao &n = Nodo(prDAO);
    n.SetCriarNodoTreeView(prNodo);
    n.SetImportacaoPorEmpresa(true);
    n.SetCampoCodigoEmpresa("BDCODEMP");
    n.SetDescricaoTreeViewImportacao(prCaption);
    n.FSubstituirImportacao = prSubstituir;
    n.FChave = prChave;
    // Cleared because SetAggregates links the child sets again on each run.
    n.FAgregados.clear();
}

// Creates the empty write sets, loads the health-plan links and notes which rows are already
// stored. It needs FRef and FListaEmpresas, which Execute fills beforehand.
void TImportacaoCartaoPontoConvenioDBMgr::CriaDAONodos() {
    TImportacao_Empresa_Padrao_JOV_MGR::CriaDAONodos();
    // The sets of an earlier run go first: a run that fails on the way offers none of them for review.
    FDAOCoParCol.reset();
    FDAOCoParDep.reset();
    const char *cad = consts::dmFolhaEmpresaCadastro;
    FDAOPlanLanc.reset(TPlanLancMGR::Criar(nullptr, cad));
    FDAOPlanInterm =
        std::make_unique<TDAOFactory>(nullptr, cad, "tbQRH_BASE_TPLA_TCONTRATO", "QRH_BASE_TPLA_TCONTRATO");
    FDAOPlanLancFA.reset(TQRHF_EMP_TPLANLANC_FAMGR::Criar(nullptr, cad));
    FDAOPlanLancAdSal.reset(TQRHF_EMP_TPLANLANC_ADSALMGR::Criar(nullptr, cad));
    FDAOFaltas.reset(TFaltasMGR_Conv::Criar(nullptr, consts::dmRHCadastro));
    FDAOFaltasItens.reset(TFaltasItensMGR::Criar(nullptr, consts::dmRHCadastro));
    // Stored rows of the same key are replaced with --substituir; without it the normal sheet adds new
    // entries beside the stored ones (the payroll sums them) and a sheet keyed by date refuses the write.
    CriaAlvo(FDAOPlanLanc.get(), "Lançamentos de planilhas folha normal", FSubstituir,
             {"BDCODEMP", "BDCODCOL", "BDSEQLANC"});
    CriaAlvo(FDAOPlanInterm.get(), "Lançamentos de intermitentes", FSubstituir,
             {"BDCODEMP", "BDCODCOL", "BDCODCONTTI", "BDCODVER"});
    CriaAlvo(FDAOPlanLancFA.get(), "Lançamentos de planilhas folha avulsa", FSubstituir,
             {"BDCODEMP", "BDCODCOL", "BDCODVER", "BDCODTCA", "BDDATALANCFA"});
    CriaAlvo(FDAOPlanLancAdSal.get(), "Lançamentos de planilhas de adiantamento de salário", FSubstituir,
             {"BDCODEMP", "BDCODCOL", "BDCODVER", "BDDATALANC"});
    // An absence header carries only its key: one already stored is kept as it is.
    CriaAlvo(FDAOFaltas.get(), "Lançamentos de faltas", true, {"BDCODEMP", "BDCODCOL", "BDREFFAL"});
    // The items get no tree node of their own; they travel under the absence header, to which
    // SetAggregates attaches them.
    CriaAlvo(FDAOFaltasItens.get(), "", true, {"BDCODEMP", "BDCODCOL", "BDDATAFAL", "BDTIPOFAL"}, false);
    // These index columns are the ones the setters pass to SearchKey, in the same order, so a
    // change here needs the same change there. They are search keys and differ from the write keys
    // given to CriaAlvo: the normal sheet is searched by verba and competence but written by
    // sequence.
    FDAOPlanLanc->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODVER;BDCOMPLANC");
    FDAOPlanInterm->SetIndexFieldNames("BDCODVER;BDCODEMP;BDCODCOL;BDCODCONTTI");
    FDAOPlanLancFA->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODTCA;BDCODVER;BDDATALANCFA");
    FDAOPlanLancAdSal->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODVER;BDCOMPLANC");
    FDAOFaltas->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFFAL");
    // The health-plan links valid in the competence, then the co-participation of holders and dependants:
    // the operator's charge of the month replaces the stored one.
    FDAOVincPlaSaude.clear();
    // Appending keeps the order of the query, latest start first, and SetConvenios relies on it
    // when it takes the first link that fits.
    for (const TVinculo &v : SelectImportacaoConvPonto(false))
        FDAOVincPlaSaude[{v.CodEmp, v.CodCol}].push_back(v);
    FDAOVincDepPlaSaude.clear();
    // The dependant's code is part of this key, so a dependant's charge is matched with that
    // dependant's own links and not with the holder's.
    for (const TVinculo &v : SelectImportacaoConvPonto(true))
        FDAOVincDepPlaSaude[{v.CodEmp, v.CodCol, v.CodDpn}].push_back(v);
    FDAOCoParCol = std::make_unique<TDAOFactory>(nullptr, consts::dmRHEmpresaCadastro, "tbQRHM_EMP_COPAR_COL",
                                                 "QRHM_EMP_COPAR_COL");
    FDAOCoParDep = std::make_unique<TDAOFactory>(nullptr, consts::dmRHEmpresaCadastro, "tbQRHM_EMP_COPAR_DEP",
                                                 "QRHM_EMP_COPAR_DEP");
    CriaAlvo(FDAOCoParCol.get(), "Lançamentos de co-participação para titular", true,
             {"BDCODEMP", "BDCODCOL", "BDCODPLACONVSAU", "BDCODOPERADORA", "BDCODCONVENIO", "BDREF"});
    CriaAlvo(FDAOCoParDep.get(), "Lançamentos de co-participação para dependente", true,
             {"BDCODEMP", "BDCODCOL", "BDCODDPN", "BDCODPLACONVSAU", "BDCODOPERADORA", "BDCODCONVENIO", "BDREF"});
    FDAOCoParCol->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODPLACONVSAU;BDCODOPERADORA;BDCODCONVENIO");
    FDAOCoParDep->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODDPN;BDCODPLACONVSAU;BDCODOPERADORA;BDCODCONVENIO");

    // The rows already stored, to tell replacements from new rows.
    const std::string cond = FListaEmpresas.empty() ? "" : " where BDCODEMP in (" + [this] {
        // Builds the list for the condition: a selection of 3 and 12 gives "where BDCODEMP in
        // (3,12)". With no selection the condition is left out and the stored rows of every
        // company are read.
        std::string l;
        for (const std::string &e : FListaEmpresas)
            l += (l.empty() ? "" : ",") + std::to_string(Numero(e));
        return l;
    }() + ")";
    TConexao &con = *ConexaoAtual();
    // Two maps come from one reading: the sequence stored for a company, employee, verba and
    // competence, which a replacement reuses, and the highest sequence of the employee over all
    // verbas, from which new rows go on.
    FSeqExistente.clear();
    FUltimaSeq.clear();
    for (const auto &r :
         con.Query("select BDCODEMP, BDCODCOL, BDCODVER, BDCOMPLANC, BDSEQLANC from QRHF_EMP_TPLANLANC" + cond).rows) {
        const int emp = r[0].AsInteger(), col = r[1].AsInteger(), seq = r[4].AsInteger();
        FSeqExistente[{emp, col, r[2].AsInteger(), r[3].AsInteger()}] = seq;
        // The map creates the entry as 0 on first sight, so the maximum is right from the first
        // row and does not depend on the order of the query.
        int &ultima = FUltimaSeq[{emp, col}];
        ultima = std::max(ultima, seq);
    }
    FFaltasExistentes.clear();
    for (const auto &r : con.Query("select BDCODEMP, BDCODCOL, BDREFFAL from QRH_EMP_TFALTAS" + cond).rows)
        FFaltasExistentes.insert({r[0].AsInteger(), r[1].AsInteger(), r[2].AsInteger()});
    // The key uses DateNumber and the absence type, just as SetFaltas builds it when it checks
    // whether an item is already stored.
    FItensFaltaExistentes.clear();
    for (const auto &r :
         con.Query("select BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL from QRH_EMP_TFALTAS_ITENS" + cond).rows)
        FItensFaltaExistentes.insert(
            {r[0].AsInteger(), r[1].AsInteger(), r[2].AsDateTime().DateNumber(), r[3].AsInteger()});
    // Comes last because it links sets that must already exist.
    SetAggregates();
}

// Attaches child sets to their parents, so that absence items follow their header.
void TImportacaoCartaoPontoConvenioDBMgr::SetAggregates() {
    TImportacao_Empresa_Padrao_JOV_MGR::SetAggregates();
    Nodo(FDAOFaltas.get()).AddAggregateDAO(FDAOFaltasItens.get());
    // The dependants' co-participation is written with the holders'.
    Nodo(FDAOCoParCol.get()).AddAggregateDAO(FDAOCoParDep.get());
}

// Loads the look-up maps the line setters use, replacing those of an earlier run. FRef and
// FTipoCodCol must already hold the values of this run, since they decide the category, the
// company parameters and the key of the employee map.
void TImportacaoCartaoPontoConvenioDBMgr::SetSqlAuxiliares() {
    TConexao &con = *ConexaoAtual();
    FDAOItensConfVerbas.clear();
    // Without a mapping chosen the query still runs but brings no rows; the map stays empty and
    // Mapeia then returns the file's codes unchanged.
    const std::string plano = FConfVerbas > 0 ? "Select * from QRH_BASE_TPLACONFVERBAPONTOITEM where BDCODPLACONF = " +
                                                    std::to_string(FConfVerbas)
                                              : "Select first 0 * from QRH_BASE_TPLACONFVERBAPONTOITEM";
    const TQueryResult itens = con.Query(plano);
    for (const auto &r : itens.rows) {
        // The query selects "*", so columns are found by name and not by position; a column that
        // is absent or null reads as 0.
        auto col = [&itens, &r](const char *nome) {
            for (size_t i = 0; i < itens.columns.size(); ++i)
                if (SameText(itens.columns[i].name, nome))
                    return r[i].IsNull() ? 0 : r[i].AsInteger();
            return 0;
        };
        // The key is the file's code and the value holds the payroll code and the agreement type.
        // When a file code appears twice in the mapping, the later row stands.
        FDAOItensConfVerbas[col("BDCODVERBAARQ")] = {col("BDCODVER"), col("BDCODTIPOCONV")};
    }
    FDAOVerbas.clear();
    for (const auto &r :
         con.Query("select BDCODVER, BDTIPOREFVER, BDTIPOCODVER, BDCLAVER, BDDESCVER from VW_TVERBAS_REF ").rows)
        FDAOVerbas[r[0].AsInteger()] = TVerba{r[1].IsNull() ? 0 : r[1].AsInteger(),
                                              r[2].IsNull() ? 0 : r[2].AsInteger(), r[3].AsString(), r[4].AsString()};
    // The contracts of the selected companies, with their admission and their category in the competence.
    const std::string cond = FCodEmp ? FCodEmp->GetSQLMultiSelectString("COL.BDCODEMP") : "";
    FDAOColaboradores.clear();
    FPorCodigo.clear();
    for (const auto &r : con.Query("select COL.BDCODEMP, COL.BDCODCOL, COL.BDCODCOLPONTO, COL.BDDATAADMCOL, "
                                   "(select first 1 G.BDCATEGORIACOL * 1000 + G.BDCATEGORIAESOCIAL from "
                                   "QRHF_EMP_TCOLCON_FGTSGPS G where G.BDCODEMP = COL.BDCODEMP and G.BDCODCOL = "
                                   "COL.BDCODCOL and G.BDREFCOL <= " +
                                   std::to_string(FRef) + " order by G.BDREFCOL desc) from QRH_EMP_TCOLCON COL" +
                                   (cond.empty() ? "" : " where " + cond) + " order by COL.BDCODEMP, COL.BDCODCOL")
                             .rows) {
        TContrato c;
        c.CodEmp = r[0].AsInteger();
        c.CodCol = r[1].AsInteger();
        c.CodColPonto = r[2].IsNull() ? 0 : r[2].AsInteger();
        c.Admissao = r[3].IsNull() ? TDateTime() : r[3].AsDateTime();
        // The query packs two categories into one number, the first times 1000 plus the eSocial
        // one: 4 and 111 give 4 * 1000 + 111 = 4111, which marks the intermittent contract. An
        // employee without a category up to the competence is not intermittent.
        c.Intermitente = !r[4].IsNull() && r[4].AsInteger() == 4111;
        FDAOColaboradores[{c.CodEmp, c.CodCol}] = c;
        // A layout with FTipoCodCol set identifies employees by their time-clock code, so that
        // code becomes the key; otherwise the key and the value are the same registered code.
        const int codigo = FTipoCodCol != 0 ? c.CodColPonto : c.CodCol;
        FPorCodigo.emplace(codigo, c.CodCol);
    }
    // Contracts stay in order of their code, so SetPlanilhas takes the lowest code among those
    // that cover a date. Null dates are kept as null because they carry meaning there.
    FContratosInterm.clear();
    for (const auto &r : con.Query("select INTER.BDCODEMP, INTER.BDCODCOL, INTER.BDCODCONTTI, INTER.BDDATAINISERVTI, "
                                   "INTER.BDDATAFIMSERVTI from QRH_EMP_TINTERMITENTE INTER where INTER.BDCODCONTTI > 0 "
                                   "order by INTER.BDCODEMP, INTER.BDCODCOL, INTER.BDCODCONTTI")
                             .rows)
        FContratosInterm[{r[0].AsInteger(), r[1].AsInteger()}].emplace_back(
            r[2].AsInteger(), r[3].IsNull() ? TDateTime() : r[3].AsDateTime(),
            r[4].IsNull() ? TDateTime() : r[4].AsDateTime());
    // The order by code decides which type SetPlanilhasFA picks when several classifications match
    // a verba.
    FDAOFolhaAvulsa.clear();
    for (const auto &r : con.Query("select BDCODTCA, BDCLAVER from QRH_BASE_TTIPOCALCAVUL order by BDCODTCA").rows)
        FDAOFolhaAvulsa.emplace_back(r[0].AsInteger(), r[1].AsString());
    FEmpresas.clear();
    for (const auto &r : con.Query("select BDCODEMP from TEMPRESAS").rows)
        FEmpresas.insert(r[0].AsInteger());
    // The company parameters in force in the competence: closing day and references in hours.
    std::unique_ptr<TEmpCalc> empCalc(TEmpCalc::CreateMgr(nullptr, true));
    // The parameters are read as of FRef; Prologo refuses a company missing from this map, or with
    // closing day 0, for the targets that need a closing day.
    empCalc->Select_LancamentoFaltasEmpresas(FCodEmp ? FCodEmp->GetSQLMultiSelectString("X.BDCODEMP") : "", FRef);
    FEmpCalc.clear();
    for (empCalc->First(); !empCalc->Eof(); empCalc->Next())
        FEmpCalc[empCalc->GetCODEMP()] = TParamEmpresa{empCalc->GetFechaMesEmp(), empCalc->GetRefHorEmp()};
}

// --- the run ----------------------------------------------------------------------------------------

void TImportacaoCartaoPontoConvenioDBMgr::Execute() {
    TImportacao_Empresa_Padrao_JOV_MGR::Execute();
    const std::string c = Trim(FCompetencia);
    // "05/2024" gives 2024 * 100 + 5 = 202405. A text that is not seven characters long gives 0,
    // for which no health-plan links are loaded.
    FRef = c.size() == 7 ? int(Numero(c.substr(3, 4)) * 100 + Numero(c.substr(0, 2))) : 0;
    Inconsistencias().Clear();
    FLinhaDasEntradas.clear();
    FLEmpNaoExisteBase.clear();
    FLColNaoExisteBase.clear();
    // The destructor closes the run however Execute is left, by its end, a cancel or an exception.
    // The order counts: the tree view opens before the file's lines are released.
    struct Fim {
        TImportacaoCartaoPontoConvenioDBMgr &m;
        ~Fim() {
            m.SetFinalizaBarra();
            m.ChamaProcessoTreeView();
            m.FreeAndNilSLArquivo();
            m.FLEmpNaoExisteBase.clear();
            m.FLColNaoExisteBase.clear();
        }
    } fim{*this};
    SetCriaBarra(FOwner, 3);
    if (FStatusProgresso)
        FStatusProgresso->SetLabelPrincipal("Extraindo cartão ponto/convênio...");
    // The codes are kept as text because Prologo compares them as text; an empty list means no
    // restriction by company.
    FListaEmpresas.clear();
    if (FCodEmp)
        for (int e : FCodEmp->Selecao())
            FListaEmpresas.push_back(std::to_string(e));
    FTipoCodCol = 0;
    if (FFormatoImp > 0) {
        // The conversion object lives for the conversion only.
        FArqConversao = std::make_unique<TArquivo>(this);
        // A borrowed pointer to this manager's lines. The conversion returns a separate vector, so
        // FSLArquivo is replaced below only after it has been read to the end.
        FArqConversao->FArq = &FSLArquivo;
        FArqConversao->SetFormatoImp(FFormatoImp);
        // Taken before the object is released, and also for a file that needs no conversion,
        // because SetSqlAuxiliares needs it to key the employee map.
        FTipoCodCol = FArqConversao->TipoCodCol();
        // A true result means the lines are already native; otherwise the converted lines take
        // their place, and from here on the fixed native columns apply.
        if (!FArqConversao->GetVerificaArquivo()) {
            FLinhasConvertidas = FArqConversao->GetArquivoConversao(FCodEmp, FCompetencia);
            FSLArquivo = FLinhasConvertidas;
        }
        FArqConversao.reset();
    }
    // Both loads must follow the conversion and precede the loop: the setters write into the sets
    // made by the first call and search the maps filled by the second.
    CriaDAONodos();
    SetSqlAuxiliares();
    FLinhas = int(FSLArquivo.size());
    if (FStatusProgresso)
        FStatusProgresso->SetMaximoSecundario(FLinhas);
    for (int n = 1; n <= FLinhas; ++n) {
        if (FStatusProgresso) {
            FStatusProgresso->SetPosicaoPrincipal(n * 100 / FLinhas);
            // The second bar moves once per 256 lines to spare updates, and on the last line so
            // that it ends full.
            if (n % 256 == 0 || n == FLinhas)
                FStatusProgresso->SetPosicaoSecundario(n);
            // A cancel stops the reading, but the rows gathered so far still go to the tree view
            // through the closing guard.
            if (FStatusProgresso->Cancelado())
                break;
        }
        SetDados(FSLArquivo[size_t(n - 1)], n);
    }
}

// Checks the columns a line cannot do without and reports each failure, so one line may yield
// several messages. A false result makes SetDados drop the line.
bool TImportacaoCartaoPontoConvenioDBMgr::EstaConsistente(const std::string &s, int n) {
    // Set before any message, because Erro and Informativo record this number, also when a setter
    // calls them later for the same line.
    FLinhaAtual = n;
    bool ok = true;
    const std::string linha = std::to_string(n);
    // The company code is split: columns 1-4 come first and 83-84 follow. "0012" with "34" reads
    // as 1234, and "0012" with blanks as 12.
    if (Numero(Trim(GetCampoTXT(s, 1, 4) + GetCampoTXT(s, 83, 84))) == 0) {
        Erro("Código da empresa não informado. Linha: " + linha);
        ok = false;
    }
    const std::string avulsa = Trim(GetCampoTXT(s, 70, 75)), falta = Trim(GetCampoTXT(s, 41, 48));
    // The same tests as in SetDados pick out an absence line. It needs just the absence date, so
    // it returns before the launch date and the verba are required; the two methods must change
    // together.
    if (Trim(GetCampoTXT(s, 77, 78)) != "01" && (avulsa.empty() || avulsa == "000000") && !falta.empty()) {
        if (!DataDMA(falta)) {
            Erro("Data da falta não informada ou inválida. Linha: " + linha + ". " + NaoEData(falta));
            ok = false;
        }
        return ok;
    }
    // The launch date has no separators in the file: "150324" is joined into "15/03/24" and read
    // as 15 March 2024. The absence date in columns 41-48 must bring its own slashes.
    const std::string data = GetCampoTXT(s, 35, 36) + "/" + GetCampoTXT(s, 37, 38) + "/" + GetCampoTXT(s, 39, 40);
    if (!DataDMA(data)) {
        Erro("Data do lançamento não informada ou inválida. Linha: " + linha + ". " + NaoEData(data));
        ok = false;
    }
    if (Numero(Trim(GetCampoTXT(s, 11, 14))) == 0) {
        Erro("Código da verba não informado. Linha: " + linha);
        ok = false;
    }
    return ok;
}

// Sends a line to one target, and the order of the tests is the precedence: "01" in columns 77-78
// means salary advance, then a filled one-off type, then an absence date. What is left is offered
// to SetConvenios, and goes to the normal sheet when that method declines it.
void TImportacaoCartaoPontoConvenioDBMgr::SetDados(const std::string &s, int n) {
    if (!EstaConsistente(s, n))
        return;
    const std::string avulsa = Trim(GetCampoTXT(s, 70, 75));
    if (Trim(GetCampoTXT(s, 77, 78)) == "01")
        SetPlanilhasAdSal(s, n);
    else if (!avulsa.empty() && avulsa != "000000")
        SetPlanilhasFA(s, n);
    else if (!Trim(GetCampoTXT(s, 41, 48)).empty())
        SetFaltas(s, n);
    else if (!SetConvenios(s, n))
        SetPlanilhas(s, n);
}

// Finds the registered code for columns 5-10 through the same map as Le; 0 means that nobody has
// that code.
int TImportacaoCartaoPontoConvenioDBMgr::GetCodColImp(const std::string &s) {
    const auto it = FPorCodigo.find(int(Numero(GetCampoTXT(s, 5, 10))));
    return it == FPorCodigo.end() ? 0 : it->second;
}

// Reads the native columns without reporting anything: what cannot be read stays 0 or null, and
// the checks belong to EstaConsistente and Prologo.
TImportacaoCartaoPontoConvenioDBMgr::TLinhaPonto TImportacaoCartaoPontoConvenioDBMgr::Le(const std::string &s) const {
    TLinhaPonto l;
    l.Empresa = int(Numero(Trim(GetCampoTXT(s, 1, 4) + GetCampoTXT(s, 83, 84))));
    const auto it = FPorCodigo.find(int(Numero(GetCampoTXT(s, 5, 10))));
    l.Colaborador = it == FPorCodigo.end() ? 0 : it->second;
    l.ColaboradorArquivo = int(Numero(GetCampoTXT(s, 5, 10)));
    l.TextoDataLancamento = GetCampoTXT(s, 35, 36) + "/" + GetCampoTXT(s, 37, 38) + "/" + GetCampoTXT(s, 39, 40);
    if (auto d = DataDMA(l.TextoDataLancamento))
        l.DataLancamento = *d;
    if (auto d = DataDMA(Trim(GetCampoTXT(s, 41, 48))))
        l.DataFalta = *d;
    // The reference can be longer than its five columns: the leading digits come from columns
    // 85-94 and the rest from 15-19. The asterisks that mark a native line lie in that range and
    // are removed. With just "***" there, "00830" gives 830 hundredths, 8.30; with "12" in front
    // it gives 1200830, which is 12008.30.
    std::string ref = Trim(GetCampoTXT(s, 85, 94));
    ref.erase(std::remove(ref.begin(), ref.end(), '*'), ref.end());
    l.Referencia = Centesimos(Numero(ref + Trim(GetCampoTXT(s, 15, 19))));
    l.Valor = Centesimos(Numero(GetCampoTXT(s, 20, 34)));
    const std::string fim = Trim(GetCampoTXT(s, 80, 81));
    l.VerbaArquivo = int(Numero(Trim(GetCampoTXT(s, 11, 14))));
    // Columns 80-81 extend the verba to the right: "0123" followed by "45" gives 12345. When they
    // are blank the four columns stand alone.
    l.VerbaPlanilha = fim.empty() ? l.VerbaArquivo : int(Numero(Trim(GetCampoTXT(s, 11, 14)) + fim));
    l.Dependente = int(Numero(GetCampoTXT(s, 88, 91)));
    // The first three of the five reference columns are the whole hours: "00830" gives 8, and the
    // last two digits are left out.
    l.HorasFalta = int(Numero(GetCampoTXT(s, 15, 17)));
    return l;
}

// A code without a mapping entry is returned as it came, with agreement type 0, meaning no
// particular type. An entry can also map a code to 0, which PrologoPlanilha takes as a line to
// skip.
int TImportacaoCartaoPontoConvenioDBMgr::Mapeia(int prCodigo, int *prTipoConv) const {
    const auto it = FDAOItensConfVerbas.find(prCodigo);
    if (prTipoConv)
        *prTipoConv = it == FDAOItensConfVerbas.end() ? 0 : it->second.second;
    return it == FDAOItensConfVerbas.end() ? prCodigo : it->second.first;
}

// Null when the code is not registered, so callers must test it. The pointer leads into FDAOVerbas
// and holds until the map is loaded again.
const TImportacaoCartaoPontoConvenioDBMgr::TVerba *TImportacaoCartaoPontoConvenioDBMgr::Verba(int prCodigo) const {
    const auto it = FDAOVerbas.find(prCodigo);
    return it == FDAOVerbas.end() ? nullptr : &it->second;
}

// The gate shared by the setters: false means the line must produce no row. The order matters,
// since a company outside the selection leaves silently before it could be reported as
// unregistered. prFechamento asks for a closing day, and prPeriodoLancamento for a launch date
// within the competence.
bool TImportacaoCartaoPontoConvenioDBMgr::Prologo(const TLinhaPonto &l, bool prFechamento, bool prPeriodoLancamento) {
    const std::string c = std::to_string(l.Empresa);
    if (!FListaEmpresas.empty() && std::find(FListaEmpresas.begin(), FListaEmpresas.end(), c) == FListaEmpresas.end())
        return false;
    const std::string chaveEmp = StrZero(l.Empresa, 8);
    if (!fExisteEmpresa(l.Empresa)) {
        // The insertion succeeds just once per company, so a file with thousands of lines of an
        // unknown company yields one message.
        if (FLEmpNaoExisteBase.insert(chaveEmp).second)
            Erro("Empresa: " + c + " do arquivo não está cadastrada");
        return false;
    }
    if (prFechamento) {
        const auto p = FEmpCalc.find(l.Empresa);
        if (p == FEmpCalc.end() || p->second.FechaMes == 0) {
            Erro("Empresa: " + c + " não tem o dia do fechamento informado!");
            FLEmpNaoExisteBase.insert(chaveEmp);
            return false;
        }
    }
    if (!fExisteColaborador(l.Empresa, l.Colaborador)) {
        // The key joins company and file code, such as "00000012.00000345", so the same code in
        // two companies is reported for both. The file's code is used because the resolved one may
        // be 0.
        if (FLColNaoExisteBase.insert(chaveEmp + "." + StrZero(l.ColaboradorArquivo, 8)).second)
            Erro("Colaborador: " + std::to_string(l.ColaboradorArquivo) + " da empresa: " + c +
                 " do arquivo não está cadastrado");
        return false;
    }
    if (l.Colaborador == 0)
        return false;
    // A line of another month is left out without a message; files may span more than the
    // competence.
    if (prPeriodoLancamento && (l.DataLancamento.IsNull() || l.DataLancamento.Referencia() != FRef))
        return false;
    return true;
}

// The gate of the three payroll sheets. It changes its argument: on success VerbaPlanilha holds
// the mapped payroll code, so callers must not map it again. Lines with neither reference nor
// value are skipped silently.
bool TImportacaoCartaoPontoConvenioDBMgr::PrologoPlanilha(TLinhaPonto &l) {
    if (!Prologo(l, true, true))
        return false;
    if (l.Referencia.IsZero() && l.Valor.IsZero())
        return false;
    l.VerbaPlanilha = Mapeia(l.VerbaPlanilha);
    return l.VerbaPlanilha != 0;
}

// Each call uses up a number. An employee without stored rows starts at 1, because the map creates
// the missing entry as 0.
int TImportacaoCartaoPontoConvenioDBMgr::ProximaSequencia(int prEmp, int prCol) { return ++FUltimaSeq[{prEmp, prCol}]; }

// --- targets ----------------------------------------------------------------------------------------

void TImportacaoCartaoPontoConvenioDBMgr::SetPlanilhas(const std::string &s, int n) {
    TLinhaPonto l = Le(s);
    if (!PrologoPlanilha(l))
        return;
    // May be null, since an unregistered verba is not refused here; its reference is then treated
    // as a plain quantity and not as hours.
    const TVerba *v = Verba(l.VerbaPlanilha);
    const bool horas = v && v->TipoRef == 1 && FEmpCalc[l.Empresa].RefHoras;
    if (horas) {
        // hh.mm: minutes of 60 or more mean the file wrote hundredths of hours.
        const int64_t minutos = (l.Referencia.Raw() % 10000) / 100;
        // 8.30 is raw 83000, whose remainder 3000 / 100 gives 30 minutes and passes; 8.75 gives
        // 75, so the line is refused rather than booked as a wrong time.
        if (minutos >= 60) {
            Erro("Empresa: " + std::to_string(l.Empresa) +
                 " possui configuração de referência em horas mas no arquivo a informação está em centesimal. "
                 "Linha: " +
                 std::to_string(n));
            return;
        }
    }
    const TContrato &contrato = FDAOColaboradores[{l.Empresa, l.Colaborador}];
    // An entry cannot predate the contract: a launch date of the 1st with admission on the 10th is
    // booked on the 10th. The period check in Prologo has already used the date of the file.
    const TDateTime data =
        !contrato.Admissao.IsNull() && l.DataLancamento < contrato.Admissao ? contrato.Admissao : l.DataLancamento;
    const int tipo = TTiposLancamentos::getCodigoTipoLancamento(59);
    // Intermittent employees have a set of their own, tied to a service contract, and do not reach
    // the normal sheet.
    if (contrato.Intermitente) {
        int conttI = 0;
        // Both ends of the service period are included. A null end means the contract is still
        // open, while a contract with a null start is never chosen. The test uses the file's date,
        // not the one moved to the admission.
        for (const auto &[codigo, ini, fimServ] : FContratosInterm[{l.Empresa, l.Colaborador}])
            if (!ini.IsNull() && l.DataLancamento >= ini && (fimServ.IsNull() || l.DataLancamento <= fimServ)) {
                conttI = codigo;
                break;
            }
        if (conttI == 0) {
            Erro("Colaborador " + std::to_string(l.Colaborador) +
                 " possui categoria intermitente e não possui contrato cadastrado com vigência nessa data de "
                 "lançamento.");
            return;
        }
        TDAOFactory &d = *FDAOPlanInterm;
        if (d.SearchKey("BDCODVER;BDCODEMP;BDCODCOL;BDCODCONTTI",
                        {Variant(l.VerbaPlanilha), Variant(l.Empresa), Variant(l.Colaborador), Variant(conttI)}))
            d.Edit();
        else {
            d.Append();
            d.FN("BDCODEMP") = Variant(l.Empresa);
            d.FN("BDCODVER") = Variant(l.VerbaPlanilha);
            d.FN("BDCODCOL") = Variant(l.Colaborador);
            d.FN("BDCODCONTTI") = Variant(conttI);
        }
        // Assigned and not added, so the last line for the same verba and contract stands; the set
        // takes the reference and a value of zero.
        d.FN("BDREFERENCIA") = Variant(l.Referencia);
        d.FN("BDVALOR") = Variant(Currency());
        d.FN("BDCODTIPO") = Variant(tipo);
        d.FN("BDCOMPLANC") = Variant(FRef);
        d.Post();
        return;
    }
    TPlanLancMGR &d = *FDAOPlanLanc;
    // Lines of the same employee and verba are summed into one row of the competence, which keeps
    // the date of the first line.
    if (d.SearchKey("BDCODEMP;BDCODCOL;BDCODVER;BDCOMPLANC",
                    {Variant(l.Empresa), Variant(l.Colaborador), Variant(l.VerbaPlanilha), Variant(FRef)})) {
        d.Edit();
        const Currency antes = d.FN("BDREFLANC").AsCurrency();
        // Times in hh.mm cannot be added as decimals: 8.30 and 1.45 are turned into 8.50 and 1.75
        // hours, summed to 10.25 and turned back into 10.15, where a plain sum would give 9.75.
        d.FN("BDREFLANC") =
            Variant(horas ? ValorToHoras(HorasToValor(antes, true) + HorasToValor(l.Referencia, true), true)
                          : antes + l.Referencia);
        d.FN("BDVALLANC") = Variant(d.FN("BDVALLANC").AsCurrency() + l.Valor);
    } else {
        d.Append();
        d.FN("BDCODEMP") = Variant(l.Empresa);
        d.FN("BDCODCOL") = Variant(l.Colaborador);
        const auto guardada = FSeqExistente.find({l.Empresa, l.Colaborador, l.VerbaPlanilha, FRef});
        // The sequence is part of the write key. When replacing, the stored sequence is reused so
        // that the new row falls on the old one; otherwise a fresh number puts it beside the
        // stored rows.
        d.FN("BDSEQLANC") =
            Variant(FSubstituir && guardada != FSeqExistente.end() ? guardada->second
                                                                   : ProximaSequencia(l.Empresa, l.Colaborador));
        d.FN("BDCODVER") = Variant(l.VerbaPlanilha);
        d.FN("BDDATALANC") = Variant(data);
        d.FN("BDREFLANC") = Variant(l.Referencia);
        d.FN("BDVALLANC") = Variant(l.Valor);
        d.FN("BDREFCONGLANC") = Variant(std::string("FALSE"));
        d.FN("BDVALCONGLANC") = Variant(std::string("FALSE"));
        d.FN("BDORIGEMLANC") = Variant(8);
        d.FN("BDCOMPLANC") = Variant(FRef);
        d.FN("BDCODTIPO") = Variant(tipo);
    }
    d.Post();
}

// Books a salary-advance line. The flow is that of SetPlanilhas, but there is no conversion of
// hours and no separate path for intermittent employees.
void TImportacaoCartaoPontoConvenioDBMgr::SetPlanilhasAdSal(const std::string &s, int) {
    TLinhaPonto l = Le(s);
    if (!PrologoPlanilha(l))
        return;
    // Only classifications that begin with "2" belong here; others are left out with a notice, not
    // an error. The empty text is tested first because the first character is read next. An
    // unregistered verba passes, as there is no classification to test.
    if (const TVerba *v = Verba(l.VerbaPlanilha); v && (v->Classificacao.empty() || v->Classificacao[0] != '2')) {
        Informativo("Verba " + std::to_string(l.VerbaPlanilha) + " - " + v->Descricao +
                    " não pertence ao cálculo de adiantamento de salário!");
        return;
    }
    const TContrato &contrato = FDAOColaboradores[{l.Empresa, l.Colaborador}];
    const TDateTime data =
        !contrato.Admissao.IsNull() && l.DataLancamento < contrato.Admissao ? contrato.Admissao : l.DataLancamento;
    TQRHF_EMP_TPLANLANC_ADSALMGR &d = *FDAOPlanLancAdSal;
    // Searched by competence and not by date, so lines of several days add up in one row dated by
    // the first of them.
    if (d.SearchKey("BDCODEMP;BDCODCOL;BDCODVER;BDCOMPLANC",
                    {Variant(l.Empresa), Variant(l.Colaborador), Variant(l.VerbaPlanilha), Variant(FRef)})) {
        d.Edit();
        d.SetREFLANC(d.GetREFLANC() + l.Referencia);
        d.SetVALLANC(d.GetVALLANC() + l.Valor);
    } else {
        d.Append();
        d.SetCODEMP(l.Empresa);
        d.SetCODCOL(l.Colaborador);
        d.SetCODVER(l.VerbaPlanilha);
        d.SetDATALANC(data);
        d.SetREFLANC(l.Referencia);
        d.SetVALLANC(l.Valor);
        d.SetREFCONGLANC("FALSE");
        d.SetVALCONGLANC("FALSE");
        d.SetORIGEMLANC(8);
        d.SetCOMPLANC(FRef);
        d.SetCODTIPO(TTiposLancamentos::getCodigoTipoLancamento(59));
    }
    d.Post();
}

// Books a line of a one-off payroll, whose type comes from the file or, failing that, from the
// classification of the verba.
void TImportacaoCartaoPontoConvenioDBMgr::SetPlanilhasFA(const std::string &s, int) {
    TLinhaPonto l = Le(s);
    if (!PrologoPlanilha(l))
        return;
    int tipoFA = int(Numero(GetCampoTXT(s, 70, 75)));
    // Reached when columns 70-75 are filled with something that reads as 0, such as a lone "0";
    // SetDados already sends "000000" elsewhere. The first type, in order of code, whose
    // classification matches the verba is taken.
    if (tipoFA == 0)
        if (const TVerba *v = Verba(l.VerbaPlanilha))
            for (const auto &[codigo, classe] : FDAOFolhaAvulsa)
                if (ComparaClassificacoes(classe, v->Classificacao)) {
                    tipoFA = codigo;
                    break;
                }
    // Without a type the row would lack part of its key, so the line is dropped.
    if (tipoFA == 0)
        return;
    const TContrato &contrato = FDAOColaboradores[{l.Empresa, l.Colaborador}];
    const TDateTime data =
        !contrato.Admissao.IsNull() && l.DataLancamento < contrato.Admissao ? contrato.Admissao : l.DataLancamento;
    TQRHF_EMP_TPLANLANC_FAMGR &d = *FDAOPlanLancFA;
    // The date is part of this key, so different days stay apart. It is the adjusted date: two
    // lines from before the admission meet on the admission day and are summed.
    if (d.SearchKey(
            "BDCODEMP;BDCODCOL;BDCODTCA;BDCODVER;BDDATALANCFA",
            {Variant(l.Empresa), Variant(l.Colaborador), Variant(tipoFA), Variant(l.VerbaPlanilha), Variant(data)})) {
        d.Edit();
        d.SetREFVFA(d.GetREFVFA() + l.Referencia);
        d.SetVALVFA(d.GetVALVFA() + l.Valor);
    } else {
        d.Append();
        d.SetCODEMP(l.Empresa);
        d.SetCODCOL(l.Colaborador);
        d.SetCODTCA(tipoFA);
        d.SetCODVER(l.VerbaPlanilha);
        d.SetDATALANCFA(data);
        d.SetREFVFA(l.Referencia);
        d.SetVALVFA(l.Valor);
        d.SetCOMPFA(FRef);
        d.SetCODTIPO(TTiposLancamentos::getCodigoTipoLancamento(59));
    }
    d.Post();
}

// Books an absence as a header per employee and month plus an item. The launch date is not
// required, because the absence date is tested against the company's closing period instead of the
// competence.
void TImportacaoCartaoPontoConvenioDBMgr::SetFaltas(const std::string &s, int) {
    TLinhaPonto l = Le(s);
    if (!Prologo(l, true, false))
        return;
    // The company's period: it ends on the closing day of the competence month (the 30th closes a month
    // of 31 days on the 31st), else on the month's last day, and starts one month before.
    const int ano = FRef / 100, mes = FRef % 100, L = DaysInMonth(ano, mes), D = FEmpCalc[l.Empresa].FechaMes;
    // In a month of 31 days, closing day 25 stays 25 and 30 becomes 31; closing day 31 in a month
    // of 30 days becomes 30. Prologo has already refused a closing day of 0.
    const int diaFim = D < L && !(D == 30 && L == 31) ? D : L;
    const TDateTime fim = TDateTime::EncodeDate(ano, mes, diaFim), ini = IncMonth(fim, -1);
    const int verba = Mapeia(l.VerbaArquivo);
    // Type 1 stays when the verba maps to 0, is not registered or has none of the classifications
    // tested below.
    int tipoFal = 1;
    if (const TVerba *v = verba > 0 ? Verba(verba) : nullptr) {
        if (ComparaClassificacoes(v->Classificacao, "0.007.3"))
            tipoFal = 2;
        else if (ComparaClassificacoes(v->Classificacao, "0.007.0"))
            tipoFal = 1;
        else if (ComparaClassificacoes(v->Classificacao, "0.007.1"))
            tipoFal = 0;
    }
    // Both bounds belong to the period; an absence outside it is skipped without a message.
    if (l.DataFalta.IsNull() || l.DataFalta < ini || l.DataFalta > fim)
        return;
    // The header follows the month of the absence, not the competence: with closing day 25, an
    // absence on 28 February falls in the March period but gets a February header.
    const int refFal = l.DataFalta.Referencia();
    TFaltasMGR_Conv &h = *FDAOFaltas;
    // The first absence of the month creates the header and later ones share it. It is posted
    // before the item that refers to it.
    if (!h.SearchKey("BDCODEMP;BDCODCOL;BDREFFAL", {Variant(l.Empresa), Variant(l.Colaborador), Variant(refFal)})) {
        h.Append();
        h.SetCODEMP(l.Empresa);
        h.SetCODCOL(l.Colaborador);
        h.SetREFFAL(refFal);
        // The edit key is filled just for headers already stored, which tells them from new ones;
        // the items below do the same with their own key.
        if (FFaltasExistentes.count({l.Empresa, l.Colaborador, refFal}))
            h.SetEDITCHAVE(l.Colaborador);
        h.Post();
    }
    TFaltasItensMGR &i = *FDAOFaltasItens;
    i.Append();
    i.SetCODEMP(l.Empresa);
    i.SetCODCOL(l.Colaborador);
    i.SetREFFAL(refFal);
    i.SetDATAFAL(l.DataFalta);
    i.SetTIPOFAL(tipoFal);
    i.FN("BDHORASFAL") = Variant(Currency::FromUnits(l.HorasFalta));
    i.SetTIPODSRFAL(0);
    i.SetTIPODESCFAL(0);
    i.SetINDEVIDAFAL("FALSE");
    if (FItensFaltaExistentes.count({l.Empresa, l.Colaborador, l.DataFalta.DateNumber(), tipoFal}))
        i.FN("BDEDITCHAVE") = Variant(l.Colaborador);
    i.FN("BDCODTIPO") = Variant(TTiposLancamentos::getCodigoTipoLancamento(59));
    i.Post();
}

// The result tells SetDados whether the line is settled. False means it is no health-plan charge
// and goes on to SetPlanilhas, where Prologo runs again; true means it was booked here or refused
// with an error.
bool TImportacaoCartaoPontoConvenioDBMgr::SetConvenios(const std::string &s, int) {
    TLinhaPonto l = Le(s);
    // No closing day is asked for, as co-participation follows the competence alone. A line
    // without a value cannot be a charge and is passed on.
    if (!Prologo(l, false, true) || l.Valor.IsZero())
        return false;
    int tipoConv = 0;
    const int verba = Mapeia(l.VerbaArquivo, &tipoConv);
    const TVerba *v = Verba(verba);
    // These tests recognise a co-participation verba; anything else, an unregistered verba
    // included, is left to the normal sheet.
    if (!v || (v->TipoCod != 0 && v->TipoCod != 1) || !ComparaClassificacoes(v->Classificacao, "0.030.1.0"))
        return false;
    // The first link valid in the competence (of the agreement type of the mapping, when it names one).
    const TVinculo *vinculo = nullptr;
    auto escolhe = [&vinculo, tipoConv](const std::vector<TVinculo> &prLista) {
        // The lists run from the latest start to the oldest, so the most recent fitting link wins;
        // type 0 accepts whichever comes first. The pointer leads into the link maps, which stay
        // unchanged during the loop.
        for (const TVinculo &x : prLista)
            if (tipoConv == 0 || x.TipoConv == tipoConv) {
                vinculo = &x;
                return;
            }
    };
    if (l.Dependente != 0) {
        if (const auto it = FDAOVincDepPlaSaude.find({l.Empresa, l.Colaborador, l.Dependente});
            it != FDAOVincDepPlaSaude.end())
            escolhe(it->second);
    } else if (const auto it = FDAOVincPlaSaude.find({l.Empresa, l.Colaborador}); it != FDAOVincPlaSaude.end())
        escolhe(it->second);
    // Still returns true, so a charge without a link is reported once and not booked in the normal
    // sheet as well.
    if (!vinculo) {
        if (l.Dependente != 0)
            Erro("Dependente: " + std::to_string(l.Dependente) + " do colaborador: " + std::to_string(l.Colaborador) +
                 " da empresa: " + std::to_string(l.Empresa) +
                 " não possui convênio de saúde informado. Verba: " + std::to_string(verba));
        else
            Erro("Colaborador: " + std::to_string(l.Colaborador) + " da empresa: " + std::to_string(l.Empresa) +
                 " não possui convênio de saúde informado. Verba: " + std::to_string(verba));
        return true;
    }
    const bool dep = l.Dependente != 0;
    TDAOFactory &d = dep ? *FDAOCoParDep : *FDAOCoParCol;
    std::vector<Variant> chave{Variant(l.Empresa), Variant(l.Colaborador)};
    if (dep)
        chave.push_back(Variant(l.Dependente));
    chave.insert(chave.end(), {Variant(vinculo->Plano), Variant(vinculo->Operadora), Variant(vinculo->Convenio)});
    // BDREF is missing from the search because the rows of this set all carry the same competence.
    // The values in chave must follow the order of these columns, with the dependant in third
    // place when there is one.
    if (d.SearchKey(dep ? "BDCODEMP;BDCODCOL;BDCODDPN;BDCODPLACONVSAU;BDCODOPERADORA;BDCODCONVENIO"
                        : "BDCODEMP;BDCODCOL;BDCODPLACONVSAU;BDCODOPERADORA;BDCODCONVENIO",
                    chave))
        d.Edit();
    else {
        d.Append();
        d.FN("BDCODEMP") = Variant(l.Empresa);
        d.FN("BDCODCOL") = Variant(l.Colaborador);
        if (dep)
            d.FN("BDCODDPN") = Variant(l.Dependente);
        d.FN("BDCODPLACONVSAU") = Variant(vinculo->Plano);
        d.FN("BDCODOPERADORA") = Variant(vinculo->Operadora);
        d.FN("BDCODCONVENIO") = Variant(vinculo->Convenio);
        d.FN("BDREF") = Variant(FRef);
    }
    // The operator's charge replaces: the last line of the holder or dependant and plan stands.
    d.FN(dep ? "BDVALORCOPARDEP" : "BDVALORCOPARCOL") = Variant(l.Valor);
    d.FN("BDNAOPAGAMENSALIDADE") = Variant(std::string("NULO"));
    d.FN("BDCODTIPO") = Variant(TTiposLancamentos::getCodigoTipoLancamento(59));
    d.Post();
    return true;
}

// Reads the links in force in the competence, for holders or for dependants; both queries return
// the same columns, so one loop serves both.
std::vector<TImportacaoCartaoPontoConvenioDBMgr::TVinculo>
TImportacaoCartaoPontoConvenioDBMgr::SelectImportacaoConvPonto(bool prDependentes) const {
    const int mes = FRef % 100;
    // Without a valid month there is no period to test, so no links are returned and charges later
    // end in the "no health plan" message.
    if (mes < 1 || mes > 12)
        return {};
    const std::string ref = std::to_string(FRef);
    const std::string cond = FCodEmp ? FCodEmp->GetSQLMultiSelectString("X.BDCODEMP") : "";
    std::vector<TVinculo> r;
    // For 202405, a link started in 202401 counts when its end is empty, 0, or 202405 or later;
    // one that ended in 202404 does not. The 3 in the ordering is the third column, the
    // dependant's code, which is a constant 0 for holders.
    for (const auto &row :
         ConexaoAtual()
             ->Query(std::string("select X.BDCODEMP, X.BDCODCOL, ") + (prDependentes ? "X.BDCODDPN" : "0") +
                     ", X.BDCODPLACONVSAU, X.BDCODOPERADORA, X.BDCODCONVENIO, coalesce(X.BDCODTIPOCONV, 0) from " +
                     (prDependentes ? "QRH_EMP_VINC_DEP_CONV" : "QRH_EMP_VINC_COL_CONV") +
                     " X where X.BDREFINI <= " + ref + " and (coalesce(X.BDREFFIM, 0) = 0 or X.BDREFFIM >= " + ref +
                     ")" + (cond.empty() ? "" : " and " + cond) +
                     " order by X.BDCODEMP, X.BDCODCOL, 3, X.BDREFINI desc, X.BDCODPLACONVSAU")
             .rows) {
        TVinculo v;
        v.CodEmp = row[0].AsInteger();
        v.CodCol = row[1].AsInteger();
        v.CodDpn = row[2].AsInteger();
        v.Plano = row[3].AsInteger();
        v.Operadora = row[4].AsInteger();
        v.Convenio = row[5].AsInteger();
        v.TipoConv = row[6].AsInteger();
        r.push_back(v);
    }
    return r;
}

// Opens the tree view on the sets of the run. The closing guard of Execute calls it, so it must
// cope with a run that stopped halfway.
void TImportacaoCartaoPontoConvenioDBMgr::ChamaProcessoTreeView() {
    TImportacao_Empresa_Padrao_JOV_MGR::ChamaProcessoTreeView();
    // A run stopped before its write sets were all made has nothing to review.
    if (!FDAOPlanLanc || !FDAOPlanInterm || !FDAOPlanLancFA || !FDAOPlanLancAdSal || !FDAOFaltas || !FDAOCoParCol ||
        !FDAOCoParDep)
        return;
    // When none of the sets got a row the user is told so and no tree view opens. Absence items
    // need no test of their own, as an item is never added without its header.
    if (FDAOPlanLanc->IsEmpty() && FDAOFaltas->IsEmpty() && FDAOCoParCol->IsEmpty() && FDAOCoParDep->IsEmpty() &&
        FDAOPlanLancFA->IsEmpty() && FDAOPlanLancAdSal->IsEmpty() && FDAOPlanInterm->IsEmpty()) {
        DlgInfOk("Não há dados a serem importados!");
        return;
    }
    // Absence items and the dependants' co-participation are not listed, because SetAggregates has
    // attached them to sets that are.
    FListaDAO = {FDAOPlanLanc.get(),   FDAOFaltas.get(),        FDAOCoParCol.get(),
                 FDAOPlanLancFA.get(), FDAOPlanLancAdSal.get(), FDAOPlanInterm.get()};
    FListaObj = {FCodEmp, &Inconsistencias(), FArquivo, std::any(), &FInconsistencias_JOV2};
    TPackages_Padrao_JOV::CarregaFormParamsObjListaDAO("TfrImportacaoCartaoPontoConvenioTreeView", FOwner, FListaDAO,
                                                       FListaObj, FListaDAO.front());
}

} // namespace folha
