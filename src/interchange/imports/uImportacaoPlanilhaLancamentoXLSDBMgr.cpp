#include "interchange/imports/uImportacaoPlanilhaLancamentoXLSDBMgr.h"

#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovbase/uConversaoXLSXtoCSV.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <filesystem>

namespace folha {

namespace {

std::string Celula(const std::vector<std::string> &c, size_t i) { return i < c.size() ? c[i] : std::string(); }

//! The cells of a line: the text between ";" (a final ";" closes the last cell, it opens none).
std::vector<std::string> Celulas(const std::string &prLinha) {
    std::vector<std::string> c = SplitString(prLinha, ';');
    if (!prLinha.empty() && prLinha.back() == ';' && !c.empty())
        c.pop_back();
    return c;
}

std::string Digitos(const std::string &s) {
    std::string d;
    for (char ch : s)
        if (ch >= '0' && ch <= '9')
            d += ch;
    return d;
}

bool Inteiro(const std::string &s, int64_t &v) { return TextToInt64(Trim(s), v); }

int InteiroOuErro(const std::string &s) {
    int64_t v = 0;
    if (!Inteiro(s, v))
        throw EConvertError("'" + s + "' não é um número inteiro válido.");
    return int(v);
}

std::string Chave(std::initializer_list<int64_t> prPartes) {
    std::string k;
    for (int64_t p : prPartes)
        k += std::to_string(p) + "|";
    return k;
}

TDateTime PrimeiroDia(int prRef) { return TDateTime::EncodeDate(prRef / 100, prRef % 100, 1); }

//! A date of eight digits, day, month and year.
TDateTime DataDosDigitos(const std::string &d) {
    return TDateTime::EncodeDate(std::stoi(d.substr(4, 4)), std::stoi(d.substr(2, 2)), std::stoi(d.substr(0, 2)));
}

struct TColuna {
    const char *Nome;
    VarType Tipo;
};

std::unique_ptr<TDAOFactory> NovoConjunto(const std::string &prTabela, std::initializer_list<TColuna> prColunas,
                                          const std::string &prIndice) {
    auto d = std::make_unique<TDAOFactory>(nullptr, "dmFolhaEmpresaCadastro", "tb" + prTabela, prTabela,
                                           TDataBaseType::dtFireBird, TPostType::tpMemory);
    for (const TColuna &c : prColunas)
        d->AddFieldDef(c.Nome, c.Tipo, c.Tipo == VarType::Text ? 5 : 0);
    if (!prIndice.empty())
        d->SetIndexFieldNames(prIndice);
    return d;
}

} // namespace

// --- the exported-spreadsheet register ----------------------------------------------------------------

namespace {
int NumeroDepoisDe(const std::vector<std::string> &prLinhas, const std::string &prRotulo) {
    if (prLinhas.empty())
        return 0;
    const size_t p = prLinhas[0].find(prRotulo);
    if (p == std::string::npos)
        return 0;
    const std::string resto = prLinhas[0].substr(p + prRotulo.size());
    int64_t v = 0;
    return Inteiro(resto.substr(0, resto.find(';')), v) ? int(v) : 0;
}
} // namespace

int TExpPlanLancamentoMGR::GetCodigoLayout(const std::vector<std::string> &prLinhas) {
    return NumeroDepoisDe(prLinhas, "Leiaute nº: ");
}

int TExpPlanLancamentoMGR::GetQtdColunasAdicionais(const std::vector<std::string> &prLinhas) {
    return NumeroDepoisDe(prLinhas, "Colunas adicionais: ");
}

bool TExpPlanLancamentoMGR::SelectLayoutRefEmpresa(int prEmpresa, int prReferencia,
                                                   const std::vector<std::string> & /*prLinhas*/, int prCodigo,
                                                   int prTipo) {
    const TQueryResult q = ConexaoAtual()->Query(
        "select BDCODPLPL from QRHF_EMP_TEXPPLANLANC where BDCODLAYOUT = ? and BDCODEMP = ? and BDREFERENCIA = ? "
        "and BDTIPO = ?",
        {Variant(prCodigo), Variant(prEmpresa), Variant(prReferencia), Variant(prTipo)});
    if (q.rows.empty())
        return false;
    FCodPlPl = q.rows[0][0].IsNull() ? 0 : q.rows[0][0].AsInteger();
    return true;
}

int TExpPlanLancamentoMGR::RegistraExportacao(int prTipo, int prEmpresa, int prReferencia, int prCodPlPl, int prColAdic,
                                              const std::string &prArquivo) {
    TConexao &con = *ConexaoAtual();
    const int codigo =
        con.Query("select gen_id(GEN_QRHF_EMP_TEXPPLANLANC, 1) from rdb$database").rows[0][0].AsInteger();
    con.Execute("insert into QRHF_EMP_TEXPPLANLANC (BDCODLAYOUT, BDTIPO, BDCODEMP, BDREFERENCIA, BDCODPLPL, "
                "BDQTDCOLADIC, BDDATAEXP, BDARQUIVO) values (?, ?, ?, ?, ?, ?, current_timestamp, ?)",
                {Variant(codigo), Variant(prTipo), Variant(prEmpresa), Variant(prReferencia), Variant(prCodPlPl),
                 Variant(prColAdic), Variant(prArquivo)});
    return codigo;
}

// --- the manager -----------------------------------------------------------------------------------------

TImportacaoPlanilhaLancamentoXLSDBMgr::~TImportacaoPlanilhaLancamentoXLSDBMgr() = default;

TImportacaoPlanilhaLancamentoXLSDBMgr *TImportacaoPlanilhaLancamentoXLSDBMgr::CreateMgr(TComponent *prOwner) {
    return new TImportacaoPlanilhaLancamentoXLSDBMgr(prOwner);
}

static const bool registrado =
    RegisterClassImportacao("TImportacaoPlanilhaLancamentoXLSDBMgr", [](TComponent *o) -> TImportacao_Padrao_MGR * {
        return TImportacaoPlanilhaLancamentoXLSDBMgr::CreateMgr(o);
    });

TCategoriaInconsistencia TImportacaoPlanilhaLancamentoXLSDBMgr::GetArrayCategoryInconsistencia() {
    return {"Empresa: " + std::to_string(wEmpresa), "Colaborador: " + std::to_string(wColaborador)};
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::Erro(const std::string &t) {
    Inconsistencias().Add_Erro(t, GetArrayCategoryInconsistencia());
    FLinhaInconsistencia.push_back(FLinhaAtual);
}
void TImportacaoPlanilhaLancamentoXLSDBMgr::Atencao(const std::string &t) {
    Inconsistencias().Add_Atencao(t, GetArrayCategoryInconsistencia());
    FLinhaInconsistencia.push_back(FLinhaAtual);
}
void TImportacaoPlanilhaLancamentoXLSDBMgr::Informativo(const std::string &t) {
    Inconsistencias().Add_Informativo(t, GetArrayCategoryInconsistencia());
    FLinhaInconsistencia.push_back(FLinhaAtual);
}
void TImportacaoPlanilhaLancamentoXLSDBMgr::Dialogo(const std::string &t) {
    FMensagem = t;
    DlgInfOk(t);
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::Inicializa() {
    TImportacao_Empresa_Padrao_JOV_MGR::Inicializa();
    FDAOFaltas.reset();
    FDAOFaltasItens.reset();
    FDAOPlanLanc.reset();
    FDAOVerbas.clear();
    FExpPlaLanc.reset();
    FDAOPlanLancAdSal.reset();
    FDAOPlanLancFA.reset();
    FDAOCoParCol.reset();
    FDAOBancoHoras.reset();
    FSubstituir = FImpOmie = FImpSuprimed = false;
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::CriaDAONodos() {
    TImportacao_Empresa_Padrao_JOV_MGR::CriaDAONodos();
    const auto I = VarType::Integer;
    const auto M = VarType::Money;
    const auto T = VarType::Text;
    const auto D = VarType::Date;
    FDAOPlanLanc = NovoConjunto("QRHF_EMP_TPLANLANC",
                                {{"BDCODEMP", I},
                                 {"BDCODCOL", I},
                                 {"BDSEQLANC", I},
                                 {"BDCODVER", I},
                                 {"BDCOMPLANC", I},
                                 {"BDDATALANC", D},
                                 {"BDREFLANC", M},
                                 {"BDVALLANC", M},
                                 {"BDREFCONGLANC", T},
                                 {"BDVALCONGLANC", T},
                                 {"BDCODTIPO", I}},
                                "BDCODEMP;BDCODCOL;BDCODVER;BDCOMPLANC");
    FDAOFaltas = NovoConjunto("QRH_EMP_TFALTAS", {{"BDCODEMP", I}, {"BDCODCOL", I}, {"BDREFFAL", I}, {"BDCODTIPO", I}},
                              "BDCODEMP;BDCODCOL;BDREFFAL");
    FDAOFaltasItens = NovoConjunto("QRH_EMP_TFALTAS_ITENS",
                                   {{"BDCODEMP", I},
                                    {"BDCODCOL", I},
                                    {"BDREFFAL", I},
                                    {"BDDATAFAL", D},
                                    {"BDTIPODSRFAL", I},
                                    {"BDTIPOFAL", I},
                                    {"BDTIPODESCFAL", I},
                                    {"BDCODTIPO", I}},
                                   "BDCODEMP;BDCODCOL;BDDATAFAL;BDTIPOFAL");
    FDAOCoParCol = NovoConjunto("QRHM_EMP_COPAR_COL",
                                {{"BDCODPLACONVSAU", I},
                                 {"BDCODOPERADORA", I},
                                 {"BDCODCONVENIO", I},
                                 {"BDCODEMP", I},
                                 {"BDCODCOL", I},
                                 {"BDREF", I},
                                 {"BDVALORCOPARCOL", M},
                                 {"BDVALORMENSALIDADE", M},
                                 {"BDCODTIPO", I}},
                                "");
    FDAOPlanLancFA = NovoConjunto("QRHF_EMP_TPLANLANC_FA",
                                  {{"BDCODEMP", I},
                                   {"BDCODCOL", I},
                                   {"BDCODVER", I},
                                   {"BDCODTCA", I},
                                   {"BDDATALANCFA", D},
                                   {"BDCODTIPO", I},
                                   {"BDREFVFA", M},
                                   {"BDVALVFA", M},
                                   {"BDCOMPFA", I}},
                                  "BDCODEMP;BDCODCOL;BDCODVER;BDDATALANCFA");
    FDAOPlanLancAdSal = NovoConjunto("QRHF_EMP_TPLANLANC_ADSAL",
                                     {{"BDCODEMP", I},
                                      {"BDCODCOL", I},
                                      {"BDCODVER", I},
                                      {"BDDATALANC", D},
                                      {"BDCOMPLANC", I},
                                      {"BDREFLANC", M},
                                      {"BDVALLANC", M},
                                      {"BDREFCONGLANC", T},
                                      {"BDVALCONGLANC", T},
                                      {"BDORIGEMLANC", I},
                                      {"BDCODTIPO", I}},
                                     "BDCODEMP;BDCODCOL;BDCODVER;BDCOMPLANC");
    FDAOBancoHoras = NovoConjunto(
        "QRHF_EMP_TLANBANCOHORAS",
        {{"BDCODEMP", I}, {"BDCODCOL", I}, {"BDREFERENCIA", I}, {"BDCREDITO", M}, {"BDDEBITO", M}, {"BDCODTIPO", I}},
        "BDCODEMP;BDCODCOL;BDREFERENCIA");
    FDAOPlanLancInterm = NovoConjunto(
        "QRH_BASE_TPLA_TCONTRATO",
        {{"BDCODEMP", I}, {"BDCODCOL", I}, {"BDCODCONTTI", I}, {"BDCODVER", I}, {"BDREFERENCIA", M}, {"BDVALOR", M}},
        "BDCODEMP;BDCODCOL;BDCODVER;BDCODCONTTI");
    // Rows of a key stored before the run are left out unless replacing (Existente), so every set writes
    // by its primary key: a replaced row is updated, a new one inserted.
    const struct {
        TDAOFactory *Dao;
        const char *Descricao;
        std::vector<std::string> Pk;
    } nodos[] = {
        {FDAOPlanLanc.get(), "Lançamentos de planilhas folha normal", {"BDCODEMP", "BDCODCOL", "BDSEQLANC"}},
        {FDAOFaltas.get(), "Lançamentos de faltas", {"BDCODEMP", "BDCODCOL", "BDREFFAL"}},
        {FDAOFaltasItens.get(), "", {"BDCODEMP", "BDCODCOL", "BDDATAFAL", "BDTIPOFAL"}},
        {FDAOCoParCol.get(), "Lançamentos de co-participação para titular", {}},
        {FDAOPlanLancFA.get(),
         "Lançamentos de planilhas folha avulsa",
         {"BDCODEMP", "BDCODCOL", "BDCODVER", "BDCODTCA", "BDDATALANCFA"}},
        {FDAOPlanLancAdSal.get(),
         "Lançamentos de planilhas de adiantamento de salário",
         {"BDCODEMP", "BDCODCOL", "BDCODVER", "BDDATALANC"}},
        {FDAOBancoHoras.get(), "Lançamentos de bancos de horas", {"BDCODEMP", "BDCODCOL", "BDREFERENCIA"}},
        {FDAOPlanLancInterm.get(), "Lançamentos de intermitentes", {"BDCODEMP", "BDCODCOL", "BDCODCONTTI", "BDCODVER"}},
    };
    for (const auto &n : nodos) {
        TNodoImportacao &nodo = Nodo(n.Dao);
        nodo.SetCriarNodoTreeView(*n.Descricao != '\0');
        nodo.SetImportacaoPorEmpresa(true);
        nodo.SetCampoCodigoEmpresa("BDCODEMP");
        nodo.SetDescricaoTreeViewImportacao(n.Descricao);
        nodo.FSubstituirImportacao = !n.Pk.empty();
        nodo.FChave = n.Pk;
    }
    SetAggregates();
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::SetAggregates() {
    TImportacao_Empresa_Padrao_JOV_MGR::SetAggregates();
    Nodo(FDAOFaltas.get()).AddAggregateDAO(FDAOFaltasItens.get());
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::SetSqlAuxiliares() {
    if (!FDAOVerbas.empty())
        return;
    TConexao &con = *ConexaoAtual();
    for (const auto &r : con.Query("select BDCODVER, BDCLAVER, BDINATIVAVER from QRH_BASE_TVERBAS").rows) {
        TVerbaPlanilha &v = FDAOVerbas[r[0].AsInteger()];
        v.Classificacao = r[1].AsString();
        v.Inativa = !r[2].IsNull() && UpperCase(Trim(r[2].AsString())) == "TRUE";
    }
    // The reference kind in force in the month: the newest version not after it.
    for (const auto &r : con.Query("select R.BDCODVER, R.BDTIPOREFVER from QRH_BASE_TVERBAS_REF R where R.BDREFVER = "
                                   "(select max(Q.BDREFVER) from QRH_BASE_TVERBAS_REF Q where Q.BDCODVER = R.BDCODVER "
                                   "and Q.BDREFVER <= ?)",
                                   {Variant(wReferencia > 0 ? wReferencia : 999999)})
                             .rows)
        if (auto it = FDAOVerbas.find(r[0].AsInteger()); it != FDAOVerbas.end())
            it->second.TipoRef = r[1].IsNull() ? 0 : r[1].AsInteger();
}

Currency TImportacaoPlanilhaLancamentoXLSDBMgr::TrataNumero(const std::string &prTexto) {
    std::string t = prTexto;
    if (t.size() >= 3) {
        const char c = t[t.size() - 3];
        if (c == '.')
            t.erase(std::remove(t.begin(), t.end(), ','), t.end());
        else if (c == ',')
            t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
    }
    std::replace(t.begin(), t.end(), '.', ',');
    t = Trim(t);
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    std::replace(t.begin(), t.end(), ',', '.');
    const std::optional<Currency> v = Currency::Parse(t);
    if (!v)
        throw EConvertError("'" + prTexto + "' não é um número válido.");
    return *v;
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::MontaPeriodoFechamento(int prDia, int prRef, TDateTime &prInicio,
                                                                   TDateTime &prFim) {
    const int ano = prRef / 100, mes = prRef % 100;
    if (prDia == 0 || prDia == 1 || prDia == 30 || prDia == 31) {
        prInicio = TDateTime::EncodeDate(ano, mes, 1);
        prFim = TDateTime::EncodeDate(ano, mes, DaysInMonth(ano, mes));
        return;
    }
    if (mes == 2 && prDia == 29 && !IsLeapYear(ano)) {
        prInicio = TDateTime::EncodeDate(ano, 1, 30);
        prFim = TDateTime::EncodeDate(ano, 2, 28);
        return;
    }
    const int anoAnt = mes == 1 ? ano - 1 : ano, mesAnt = mes == 1 ? 12 : mes - 1;
    // A closing day the month before does not reach (29 after a short February): the period starts on
    // the first day of the month.
    prInicio = prDia + 1 <= DaysInMonth(anoAnt, mesAnt) ? TDateTime::EncodeDate(anoAnt, mesAnt, prDia + 1)
                                                        : TDateTime::EncodeDate(ano, mes, 1);
    prFim = TDateTime::EncodeDate(ano, mes, std::min(prDia, DaysInMonth(ano, mes)));
}

bool TImportacaoPlanilhaLancamentoXLSDBMgr::CarregaArquivo() {
    const std::string ext = UpperCase(std::filesystem::path(FArquivo).extension().string());
    FXlsx = ext == ".XLSX";
    try {
        if (FXlsx) {
            TConversaoXLSXtoCSV conv;
            conv.FSemQuebraLinha = true;
            conv.FMarcaFinalSheet = FImpOmie;
            conv.LoadFromXLSX(FArquivo);
            FLinhas = conv.Linhas();
            FQtdSheets = conv.QtdSheets();
        } else {
            FLinhas = LeLinhasArquivo(FArquivo);
            if (!FImpSuprimed)
                FLinhas = CorrigeCVSLibreOffice(FLinhas);
            FQtdSheets = 1;
        }
    } catch (const std::exception &e) {
        if (UpperCase(e.what()).find("SENDO USADO POR OUTRO PROCESSO") != std::string::npos)
            Dialogo(MSG_ARQUIVO_EM_USO);
        return false;
    }
    return true;
}

bool TImportacaoPlanilhaLancamentoXLSDBMgr::LeCabecalho() {
    const std::string verifique = "Verifique se essa planilha foi gerada pelo #SISTEMA# (^Integrações/^Exportação da "
                                  "planilha de lançamentos ^XLS):\r";
    if (FLinhas.size() < 4)
        return false;
    FExpPlaLanc = std::make_unique<TExpPlanLancamentoMGR>();
    const int layout = TExpPlanLancamentoMGR::GetCodigoLayout(FLinhas);
    if (layout == 0) {
        Dialogo(verifique + "^Código do leiaute não informado!");
        return false;
    }
    try {
        const std::string &l1 = FLinhas[0];
        const size_t traco = l1.find('-');
        if (traco == std::string::npos || traco == 0)
            throw EConvertError("empresa");
        wEmpresa = InteiroOuErro(l1.substr(0, traco - 1));
        const std::string &l2 = FLinhas[1];
        int ano = 0, mes = 0;
        if (const size_t barra = l2.find('/'); barra != std::string::npos) {
            if (barra < 2)
                throw EConvertError("competência");
            ano = InteiroOuErro(l2.substr(barra + 1, 4));
            mes = InteiroOuErro(l2.substr(barra - 2, 2));
        } else {
            const size_t t = l2.find('-');
            if (t == std::string::npos)
                throw EConvertError("competência");
            const std::string s = l2.substr(t + 2, 7);
            mes = InteiroOuErro(s.substr(0, 2));
            ano = InteiroOuErro(s.substr(3, 4));
        }
        if (mes < 1 || mes > 12 || ano < 1900)
            throw EConvertError("competência");
        wReferencia = ano * 100 + mes;
    } catch (const std::exception &) {
        Dialogo(verifique + "^Competência e/ou empresa inválido(s)!");
        return false;
    }
    if (!FExpPlaLanc->SelectLayoutRefEmpresa(wEmpresa, wReferencia, FLinhas, layout)) {
        Dialogo("É necessário fazer uma exportação da planilha excel para só depois importá-la!");
        return false;
    }
    return FExpPlaLanc->GetCODPLPL() > 0;
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::CarregaConsultas() {
    TConexao &con = *ConexaoAtual();
    FCodTipo = TTiposLancamentos::getCodigoTipoLancamento(60);
    {
        const TQueryResult q = con.Query("select first 1 BDCODTCA from QRH_BASE_TTIPOCALCAVUL where BDCODCTP = 7");
        FCodTCA = q.rows.empty() ? 0 : q.rows[0][0].AsInteger();
    }
    if (wEmpresa <= 0 || wReferencia <= 0)
        return;
    const std::vector<Variant> emp{Variant(wEmpresa)};
    // Look-up sets of the run, loaded once: employees, their latest eSocial category, contracts.
    for (const auto &r :
         con.Query("select BDCODCOL, BDDATAADMCOL, BDCONTRCOL from QRH_EMP_TCOLCON where BDCODEMP = ?", emp).rows) {
        TColaboradorPlanilha &c = FColaboradores[r[0].AsInteger()];
        c.Admissao = r[1].IsNull() ? TDateTime() : r[1].AsDateTime();
        c.Contr = r[2].IsNull() ? 0 : r[2].AsInteger();
    }
    for (const auto &r :
         con.Query("select COL.BDCODCOL, COL.BDCATEGORIAESOCIAL from QRHF_EMP_TCOLCON_FGTSGPS COL where "
                   "COL.BDCODEMP = ? and COL.BDREFCOL = (select max(BDREFCOL) from "
                   "QRHF_EMP_TCOLCON_FGTSGPS where BDCODEMP = COL.BDCODEMP and BDCODCOL = COL.BDCODCOL)",
                   emp)
             .rows)
        if (auto it = FColaboradores.find(r[0].AsInteger()); it != FColaboradores.end())
            it->second.Intermitente = !r[1].IsNull() && r[1].AsInteger() == 111;
    for (const auto &r :
         con.Query("select BDCODCOL, BDDATAINISERVTI, BDCODCONTTI from QRH_EMP_TINTERMITENTE where BDCODEMP = ?", emp)
             .rows)
        FContratos.emplace(std::make_pair(r[0].AsInteger(), r[1].AsDateTime().DateNumber()), r[2].AsInteger());
    {
        // The company's parameters of the month: its payment forms and the closing day of its absences.
        std::unique_ptr<TEmpCalc> empCalc(TEmpCalc::CreateMgr(nullptr, false));
        empCalc->Select_FechaMesEmp(wEmpresa, wReferencia);
        if (!empCalc->Eof()) {
            FPagEmp = empCalc->FN("BDPAGEMP").IsNull() ? 0 : empCalc->GetPagEmp();
            FPagEmpContr = empCalc->FN("BDPAGEMPCONTR").IsNull() ? 0 : empCalc->GetPagEmpContr();
            FDiaFechamento = empCalc->GetFechaMesEmp();
        }
    }
    // The rows stored before the run, by which new rows are told from replacements.
    SetDAOPlanLancExistentes();
    SetDAOFaltasExistentes();
    SetDAOBancoHorasExistentes();
    SetDAOPlanContratoExistentes();
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::SetDAOPlanLancExistentes() {
    TConexao &con = *ConexaoAtual();
    const std::vector<Variant> emp{Variant(wEmpresa)}, er{Variant(wEmpresa), Variant(wReferencia)};
    // The normal sheet's launches of the month, and the last launch number of each employee.
    for (const auto &r : con.Query("select BDCODCOL, BDCODVER, BDCOMPLANC, BDSEQLANC from QRHF_EMP_TPLANLANC where "
                                   "BDCODEMP = ? and BDCOMPLANC = ?",
                                   er)
                             .rows) {
        const std::string k = Chave({wEmpresa, r[0].AsInteger(), r[1].AsInteger(), r[2].AsInteger()});
        FExistentes.insert("QRHF_EMP_TPLANLANC|" + k);
        FSeqExistente[k] = r[3].AsInteger();
    }
    for (const auto &r :
         con.Query("select BDCODCOL, max(BDSEQLANC) from QRHF_EMP_TPLANLANC where BDCODEMP = ? group by "
                   "BDCODCOL",
                   emp)
             .rows)
        FSeqLanc[{wEmpresa, r[0].AsInteger()}] = r[1].AsInteger() + 1;
    for (const auto &r :
         con.Query("select BDCODCOL, BDCODVER, BDCOMPLANC from QRHF_EMP_TPLANLANC_ADSAL where BDCODEMP = ? "
                   "and BDCOMPLANC = ?",
                   er)
             .rows)
        FExistentes.insert("QRHF_EMP_TPLANLANC_ADSAL|" +
                           Chave({wEmpresa, r[0].AsInteger(), r[1].AsInteger(), r[2].AsInteger()}));
    for (const auto &r : con.Query("select BDCODCOL, BDCODVER, BDDATALANCFA from QRHF_EMP_TPLANLANC_FA where BDCODEMP "
                                   "= ? and BDCOMPFA = ?",
                                   er)
                             .rows)
        FExistentes.insert("QRHF_EMP_TPLANLANC_FA|" +
                           Chave({wEmpresa, r[0].AsInteger(), r[1].AsInteger(), r[2].AsDateTime().DateNumber()}));
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::SetDAOFaltasExistentes() {
    // Absence days are replaced by their key (employee, date, kind) and their headers are only keys: the
    // database's own rows need no look-up.
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::SetDAOBancoHorasExistentes() {
    for (const auto &r :
         ConexaoAtual()
             ->Query("select BDCODCOL from QRHF_EMP_TLANBANCOHORAS where BDCODEMP = ? and BDREFERENCIA = ?",
                     {Variant(wEmpresa), Variant(wReferencia)})
             .rows)
        FExistentes.insert("QRHF_EMP_TLANBANCOHORAS|" + Chave({wEmpresa, r[0].AsInteger(), wReferencia}));
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::SetDAOPlanContratoExistentes() {
    for (const auto &r :
         ConexaoAtual()
             ->Query("select BDCODCOL, BDCODVER, BDCODCONTTI from QRH_BASE_TPLA_TCONTRATO where BDCODEMP = ?",
                     {Variant(wEmpresa)})
             .rows)
        FExistentes.insert("QRH_BASE_TPLA_TCONTRATO|" +
                           Chave({wEmpresa, r[0].AsInteger(), r[1].AsInteger(), r[2].AsInteger()}));
}

bool TImportacaoPlanilhaLancamentoXLSDBMgr::Existente(const std::string &prTabela, const std::string &prChave,
                                                      bool prSubstitui) {
    if (prSubstitui || !FExistentes.count(prTabela + "|" + prChave))
        return false;
    if (FAvisados.insert(prTabela + "|" + prChave).second)
        Atencao("Lançamento já existente não substituído (use a opção de substituir): " + prTabela + " " + prChave);
    return true;
}

bool TImportacaoPlanilhaLancamentoXLSDBMgr::fFolhaAvulsa(const std::string &prClasse) {
    return prClasse.rfind("1.001", 0) == 0 || prClasse.rfind("1.040", 0) == 0 || prClasse.rfind("1.050", 0) == 0;
}

bool TImportacaoPlanilhaLancamentoXLSDBMgr::fContratoIntermitente(int /*prEmp*/, int prCol) const {
    // eSocial category 111 in the employee's latest row: an intermittent contract.
    const auto it = FColaboradores.find(prCol);
    return it != FColaboradores.end() && it->second.Intermitente;
}

int TImportacaoPlanilhaLancamentoXLSDBMgr::fCodContrato(const std::string &prInicio) const {
    const std::string d = Digitos(prInicio);
    if (d.size() != 8)
        return 0;
    const auto k = FContratos.find({wColaborador, DataDosDigitos(d).DateNumber()});
    return k == FContratos.end() || k->second < 1 ? 0 : k->second;
}

TDateTime TImportacaoPlanilhaLancamentoXLSDBMgr::fDataFolha(int prCol, int prRef) const {
    // The spreadsheet's one-off date (a day serial in a workbook, eight digits in a text file), else the
    // first day of the month; an admission later in the month replaces it.
    TDateTime data = PrimeiroDia(prRef);
    if (!wDataFolhaAvulsa.empty())
        data = FXlsx ? TDateTime(double(std::stol(wDataFolhaAvulsa))) : DataDosDigitos(wDataFolhaAvulsa);
    if (const auto it = FColaboradores.find(prCol);
        it != FColaboradores.end() && it->second.Admissao > data && it->second.Admissao.Referencia() == prRef)
        data = it->second.Admissao;
    return data;
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::LeTitulos(int &prPular, int &prGap) {
    const int extras = FExpPlaLanc ? TExpPlanLancamentoMGR::GetQtdColunasAdicionais(FLinhas) : 0;
    std::vector<std::string> t = Celulas(FLinhas.size() > 2 ? FLinhas[2] : "");
    size_t i = 2;
    int passados = 0, vazios = 0;
    for (; i < t.size() && passados < extras; ++i) {
        if (Trim(t[i]).empty())
            ++vazios;
        else
            ++passados;
    }
    for (; i < t.size() && Trim(t[i]).empty(); ++i)
        ++vazios;
    prPular = extras + vazios;
    prGap = 0;
    for (size_t k = i; k < t.size(); ++k)
        if (Trim(t[k]).empty()) {
            prGap = int(k - i) + 1;
            break;
        }
}

TDateTime TImportacaoPlanilhaLancamentoXLSDBMgr::DataLancamento() const {
    const TDateTime dia1 = PrimeiroDia(wReferencia);
    const auto it = FColaboradores.find(wColaborador);
    if (it != FColaboradores.end() && it->second.Admissao > dia1 && it->second.Admissao.Referencia() == wReferencia)
        return it->second.Admissao;
    return dia1;
}

Currency TImportacaoPlanilhaLancamentoXLSDBMgr::LeValor(const std::string &prCelula) {
    if (prCelula.find('/') != std::string::npos)
        return Currency();
    try {
        return TrataNumero(prCelula);
    } catch (const EConvertError &) {
        Erro("Valor inválido: " + prCelula + ". Empresa: " + std::to_string(wEmpresa) +
             ", Colaborador: " + std::to_string(wColaborador));
        return Currency();
    }
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::SetaRefOuValor(TDAOFactory &d, int prVer, const char *prRef,
                                                           const char *prVal, Currency v) {
    const auto it = FDAOVerbas.find(prVer);
    const bool referencia = it != FDAOVerbas.end() && it->second.TipoRef != 0;
    d.FieldByName(referencia ? prRef : prVal) = Variant(Arredonda(v, 2));
    TField outro = d.FieldByName(referencia ? prVal : prRef);
    if (outro.IsNull())
        outro = Variant(Currency());
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::InsertUpdatePlanLanc(int e, int c, int ver, int ref, Currency v) {
    const std::string k = Chave({e, c, ver, ref});
    if (Existente("QRHF_EMP_TPLANLANC", k, FSubstituir))
        return;
    TDAOFactory &d = *FDAOPlanLanc;
    Currency refAnt, valAnt;
    if (d.SearchKey("BDCODEMP;BDCODCOL;BDCODVER;BDCOMPLANC", {Variant(e), Variant(c), Variant(ver), Variant(ref)})) {
        if (FImpOmie) {
            refAnt = d.FieldByName("BDREFLANC").AsCurrency();
            valAnt = d.FieldByName("BDVALLANC").AsCurrency();
        }
        d.Edit();
    } else {
        d.Append();
        int seq = 0;
        if (auto it = FSeqExistente.find(k); it != FSeqExistente.end())
            seq = it->second;
        else {
            int &proximo = FSeqLanc[{e, c}];
            seq = proximo = std::max(proximo, 1);
            ++proximo;
        }
        d.FieldByName("BDSEQLANC") = Variant(seq);
    }
    d.FieldByName("BDCODEMP") = Variant(e);
    d.FieldByName("BDCODCOL") = Variant(c);
    d.FieldByName("BDCODVER") = Variant(ver);
    d.FieldByName("BDDATALANC") = Variant(DataLancamento());
    const auto it = FDAOVerbas.find(ver);
    const bool referencia = it != FDAOVerbas.end() && it->second.TipoRef != 0;
    d.FieldByName("BDREFLANC") = Variant(referencia ? Arredonda(refAnt + v, 2) : refAnt);
    d.FieldByName("BDVALLANC") = Variant(referencia ? valAnt : Arredonda(valAnt + v, 2));
    d.FieldByName("BDREFCONGLANC") = Variant(std::string("FALSE"));
    d.FieldByName("BDVALCONGLANC") = Variant(std::string("FALSE"));
    d.FieldByName("BDCOMPLANC") = Variant(ref);
    d.FieldByName("BDCODTIPO") = Variant(FCodTipo);
    d.Post();
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::InsertUpdatePlanLancFA(int e, int c, int ver, int ref, Currency v,
                                                                   bool prSoma) {
    const TDateTime data = fDataFolha(c, ref);
    if (Existente("QRHF_EMP_TPLANLANC_FA", Chave({e, c, ver, data.DateNumber()}), FSubstituir))
        return;
    TDAOFactory &d = *FDAOPlanLancFA;
    Currency refAnt, valAnt;
    if (d.SearchKey("BDCODEMP;BDCODCOL;BDCODVER;BDDATALANCFA", {Variant(e), Variant(c), Variant(ver), Variant(data)})) {
        if (prSoma) {
            refAnt = d.FieldByName("BDREFVFA").AsCurrency();
            valAnt = d.FieldByName("BDVALVFA").AsCurrency();
        }
        d.Edit();
    } else
        d.Append();
    d.FieldByName("BDCODEMP") = Variant(e);
    d.FieldByName("BDCODCOL") = Variant(c);
    d.FieldByName("BDCODVER") = Variant(ver);
    d.FieldByName("BDDATALANCFA") = Variant(data);
    d.FieldByName("BDCODTCA") = Variant(FCodTCA);
    const auto it = FDAOVerbas.find(ver);
    const bool referencia = it != FDAOVerbas.end() && it->second.TipoRef != 0;
    d.FieldByName("BDREFVFA") = Variant(referencia ? Arredonda(refAnt + v, 2) : refAnt);
    d.FieldByName("BDVALVFA") = Variant(referencia ? valAnt : Arredonda(valAnt + v, 2));
    d.FieldByName("BDCOMPFA") = Variant(ref);
    d.FieldByName("BDCODTIPO") = Variant(FCodTipo);
    d.Post();
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::InsertUpdateAdSal(int prVer, Currency v) {
    const auto col = FColaboradores.find(wColaborador);
    const int modo = col != FColaboradores.end() && col->second.Contr == 1 ? FPagEmpContr : FPagEmp;
    const std::string &cla = FDAOVerbas[prVer].Classificacao;
    // The advance of a company paying in the other mode is written on the matching item of that mode.
    std::string procura;
    const std::string de = modo == 1 ? "2.002" : "2.001", para = modo == 1 ? "2.001" : "2.002";
    if ((modo == 0 || modo == 1) && ComparaClassificacoes(cla, de)) {
        for (const char *sufixo : {".1.1", ".1.0", ".0.0"})
            if (ComparaClassificacoes(cla, de + sufixo)) {
                procura = para + sufixo;
                break;
            }
    }
    int ver = prVer;
    if (!procura.empty()) {
        auto it = FCodVerPorClasse.find(procura);
        if (it == FCodVerPorClasse.end()) {
            const TQueryResult q = ConexaoAtual()->Query("select first 1 BDCODVER from QRH_BASE_TVERBAS where BDCLAVER "
                                                         "starting with ? and char_length(BDCLAVER) "
                                                         "> 9",
                                                         {Variant(procura)});
            it = FCodVerPorClasse.emplace(procura, q.rows.empty() ? 0 : q.rows[0][0].AsInteger()).first;
        }
        if (it->second > 0)
            ver = it->second;
    }
    const TDateTime dia1 = PrimeiroDia(wReferencia);
    TDateTime data = TDateTime::EncodeDate(wReferencia / 100, wReferencia % 100, modo == 0 ? 20 : modo == 1 ? 15 : 1);
    if (col != FColaboradores.end() && col->second.Admissao > dia1 && col->second.Admissao.Referencia() == wReferencia)
        data = col->second.Admissao;
    if (Existente("QRHF_EMP_TPLANLANC_ADSAL", Chave({wEmpresa, wColaborador, ver, wReferencia}), FSubstituir))
        return;
    TDAOFactory &d = *FDAOPlanLancAdSal;
    if (d.SearchKey("BDCODEMP;BDCODCOL;BDCODVER;BDCOMPLANC",
                    {Variant(wEmpresa), Variant(wColaborador), Variant(ver), Variant(wReferencia)}))
        d.Edit();
    else
        d.Append();
    d.FieldByName("BDCODEMP") = Variant(wEmpresa);
    d.FieldByName("BDCODCOL") = Variant(wColaborador);
    d.FieldByName("BDCODVER") = Variant(ver);
    d.FieldByName("BDDATALANC") = Variant(data);
    d.FieldByName("BDCOMPLANC") = Variant(wReferencia);
    d.FieldByName("BDREFLANC") = Variant(Currency());
    d.FieldByName("BDVALLANC") = Variant(Currency());
    SetaRefOuValor(d, ver, "BDREFLANC", "BDVALLANC", v);
    d.FieldByName("BDREFCONGLANC") = Variant(std::string("FALSE"));
    d.FieldByName("BDVALCONGLANC") = Variant(std::string("FALSE"));
    d.FieldByName("BDORIGEMLANC") = Variant(8);
    d.FieldByName("BDCODTIPO") = Variant(FCodTipo);
    d.Post();
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::InsertUpdateBancoHoras(const std::string &prClasse, Currency v) {
    if (Existente("QRHF_EMP_TLANBANCOHORAS", Chave({wEmpresa, wColaborador, wReferencia}), FSubstituir))
        return;
    TDAOFactory &d = *FDAOBancoHoras;
    if (d.SearchKey("BDCODEMP;BDCODCOL;BDREFERENCIA", {Variant(wEmpresa), Variant(wColaborador), Variant(wReferencia)}))
        d.Edit();
    else {
        d.Append();
        d.FieldByName("BDCREDITO") = Variant(Currency());
        d.FieldByName("BDDEBITO") = Variant(Currency());
    }
    d.FieldByName("BDCODEMP") = Variant(wEmpresa);
    d.FieldByName("BDCODCOL") = Variant(wColaborador);
    d.FieldByName("BDREFERENCIA") = Variant(wReferencia);
    const char *coluna = ComparaClassificacoes(prClasse, "0.855.0.0") ? "BDCREDITO" : "BDDEBITO";
    d.FieldByName(coluna) = Variant(d.FieldByName(coluna).AsCurrency() + v);
    d.FieldByName("BDCODTIPO") = Variant(FCodTipo);
    d.Post();
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::InsertUpdateInterm(int prVer, Currency v) {
    if (Existente("QRH_BASE_TPLA_TCONTRATO", Chave({wEmpresa, wColaborador, prVer, wCodContrato}), FSubstituir))
        return;
    TDAOFactory &d = *FDAOPlanLancInterm;
    if (d.SearchKey("BDCODEMP;BDCODCOL;BDCODVER;BDCODCONTTI",
                    {Variant(wEmpresa), Variant(wColaborador), Variant(prVer), Variant(wCodContrato)}))
        d.Edit();
    else
        d.Append();
    d.FieldByName("BDCODEMP") = Variant(wEmpresa);
    d.FieldByName("BDCODCOL") = Variant(wColaborador);
    d.FieldByName("BDCODVER") = Variant(prVer);
    d.FieldByName("BDCODCONTTI") = Variant(wCodContrato);
    d.FieldByName("BDREFERENCIA") = Variant(Currency());
    d.FieldByName("BDVALOR") = Variant(Currency());
    SetaRefOuValor(d, prVer, "BDREFERENCIA", "BDVALOR", v);
    d.Post();
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::InsertFaltas(int prVer, const std::string &prCelula, bool /*prUltima*/) {
    const std::string cel = Trim(prCelula);
    std::vector<TDateTime> datas;
    if ((wIntermitente && wCodContrato <= 0) || cel.empty() || cel[0] == '/')
        return;
    if (cel.size() < 3 || cel[2] != '/') {
        const int n = InteiroOuErro(cel); // a text that is not a date nor a day serial stops the run
        if (n > 1000)
            datas.push_back(TDateTime(double(n)));
    } else {
        const std::string d = Digitos(cel);
        for (size_t i = 0; i + 8 <= d.size(); i += 8)
            datas.push_back(DataDosDigitos(d.substr(i, 8)));
    }
    TDateTime inicio, fim;
    MontaPeriodoFechamento(FDiaFechamento, wReferencia, inicio, fim);
    const std::string &cla = FDAOVerbas[prVer].Classificacao;
    const int tipo = ComparaClassificacoes(cla, "0.007.0.0") ? 1 : ComparaClassificacoes(cla, "0.007.3.0") ? 2 : 0;
    for (const TDateTime data : datas) {
        if (data < inicio || data > fim) {
            Erro("Erro ao importar falta: A data da falta informada (" + FormatDateTime("dd/mm/yyyy", data) +
                 ") não corresponde ao mês de referência da planilha (" + StrZero(wReferencia % 100, 2) + "/" +
                 std::to_string(wReferencia / 100) + "). Empresa: " + std::to_string(wEmpresa) +
                 ", Colaborador: " + std::to_string(wColaborador));
            continue;
        }
        TDAOFactory &h = *FDAOFaltas;
        if (!h.SearchKey("BDCODEMP;BDCODCOL;BDREFFAL",
                         {Variant(wEmpresa), Variant(wColaborador), Variant(wReferencia)})) {
            h.Append();
            h.FieldByName("BDCODEMP") = Variant(wEmpresa);
            h.FieldByName("BDCODCOL") = Variant(wColaborador);
            h.FieldByName("BDREFFAL") = Variant(wReferencia);
            h.FieldByName("BDCODTIPO") = Variant(FCodTipo);
            h.Post();
        }
        TDAOFactory &d = *FDAOFaltasItens;
        if (d.SearchKey("BDCODEMP;BDCODCOL;BDDATAFAL;BDTIPOFAL",
                        {Variant(wEmpresa), Variant(wColaborador), Variant(data), Variant(tipo)}))
            continue; // the same day twice in the file
        d.Append();
        d.FieldByName("BDCODEMP") = Variant(wEmpresa);
        d.FieldByName("BDCODCOL") = Variant(wColaborador);
        d.FieldByName("BDREFFAL") = Variant(wReferencia);
        d.FieldByName("BDDATAFAL") = Variant(data);
        d.FieldByName("BDTIPODSRFAL") = Variant(0);
        d.FieldByName("BDTIPOFAL") = Variant(tipo);
        d.FieldByName("BDTIPODESCFAL") = Variant(0);
        d.FieldByName("BDCODTIPO") = Variant(FCodTipo);
        d.Post();
    }
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::LeCelula(int prVer, std::string prCelula, bool prUltima) {
    const std::string cel = Trim(prCelula);
    if (cel.empty())
        return;
    ++FCelulas;
    const auto it = FDAOVerbas.find(prVer);
    if (it == FDAOVerbas.end()) {
        Erro("A verba " + std::to_string(prVer) + ", não está cadastrada.");
        return;
    }
    if (it->second.Inativa) {
        Informativo("A verba " + std::to_string(prVer) + " não foi importada porque está inativa.");
        return;
    }
    const std::string &cla = it->second.Classificacao;
    const bool semContrato = wIntermitente && wCodContrato <= 0;
    const auto cmp = [&](const char *c) { return ComparaClassificacoes(cla, c); };
    const bool falta = cmp("0.007.0.0") || cmp("0.007.1.0") || cmp("0.007.3.0");
    const auto valor = [&]() {
        const Currency v = LeValor(cel);
        return semContrato ? Currency() : v;
    };
    if (!wDataInicioContrato.empty() && wCodContrato > 0 &&
        !(cmp("0.007.0.0") && !cmp("0.007.1.0") && !cmp("0.007.3.0"))) {
        const Currency v = valor();
        if (v > Currency())
            InsertUpdateInterm(prVer, v);
    } else if (falta)
        InsertFaltas(prVer, cel, prUltima);
    else if (cmp("1")) {
        const Currency v = valor();
        if (v > Currency())
            InsertUpdatePlanLancFA(wEmpresa, wColaborador, prVer, wReferencia, v, false);
    } else if (cmp("2")) {
        const Currency v = valor();
        if (v > Currency())
            InsertUpdateAdSal(prVer, v);
    } else if (cmp("0.855.0.0") || cmp("0.855.0.1")) {
        const Currency v = valor();
        if (v > Currency())
            InsertUpdateBancoHoras(cla, v);
    } else {
        Currency v;
        if (!((cmp("0.007.2.0") || cmp("0.007.2.2")) && it->second.TipoRef == 2))
            v = valor();
        if (v > Currency())
            InsertUpdatePlanLanc(wEmpresa, wColaborador, prVer, wReferencia, v);
    }
    if (semContrato)
        Atencao("O colaborador é intermitente mas não há contrato lançado para essa competência.");
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::LeLinhas(int prPular, int prGap) {
    const bool temAvulsa = std::any_of(FDAOItens.begin(), FDAOItens.end(),
                                       [&](int v) { return fFolhaAvulsa(FDAOVerbas[v].Classificacao); });
    const size_t fim = FLinhas.size() - 1; // the last line (the totals) is never read
    if (FStatusProgresso)
        FStatusProgresso->SetMaximoSecundario(int(fim));
    for (size_t n = 3; n < fim; ++n) {
        FLinhaAtual = int(n) + 1;
        if (FStatusProgresso)
            FStatusProgresso->SetPosicaoSecundario(int(n) + 1);
        const std::string &linha = FLinhas[n];
        if (UpperCase(linha).rfind("TOTAL DE COLABORADORES", 0) == 0)
            break;
        const std::vector<std::string> c = Celulas(linha);
        if (c.empty() || Trim(Celula(c, 0)).empty())
            continue;
        wColaborador = InteiroOuErro(Celula(c, 0));
        size_t i = 2 + size_t(prPular);
        wDataInicioContrato.clear();
        wDataFolhaAvulsa.clear();
        wCodContrato = 0;
        const auto col = FColaboradores.find(wColaborador);
        if (FIntermitenteLayout) {
            std::string inicio = Trim(Celula(c, i));
            if (!inicio.empty() && inicio.find('/') == std::string::npos)
                inicio = FormatDateTime("dd/mm/yyyy", TDateTime(double(InteiroOuErro(inicio))));
            wDataInicioContrato = Digitos(inicio);
            ++i;
        }
        wIntermitente = fContratoIntermitente(wEmpresa, wColaborador);
        wCodContrato = fCodContrato(wDataInicioContrato);
        if (temAvulsa)
            wDataFolhaAvulsa = Digitos(Celula(c, i++));
        if (col == FColaboradores.end()) {
            Erro("Código do colaborador não cadastrado. Empresa: " + std::to_string(wEmpresa) +
                 ", Colaborador: " + std::to_string(wColaborador));
            continue;
        }
        for (size_t k = 0; k < FDAOItens.size(); ++k) {
            if (int(k) + 1 == prGap)
                ++i;
            LeCelula(FDAOItens[k], Celula(c, i), i + 1 == c.size());
            ++i;
        }
    }
    FLinhaAtual = 0;
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::ImportacaoOmie() {
    TConexao &con = *ConexaoAtual();
    size_t n = 1; // the second line of the first sheet: the header
    int empresaAnterior = 0;
    for (int s = 1; s <= FQtdSheets && n < FLinhas.size(); ++s) {
        const std::string aba = "Aba nº: " + std::to_string(s);
        FLinhaAtual = int(n) + 1;
        const std::vector<std::string> h = Celulas(FLinhas[n]);
        int64_t v = 0;
        const int empresa = Inteiro(Celula(h, 0), v) ? int(v) : 0;
        if (s == 1 && empresa != 0 &&
            con.Query("select BDCODEMP from TEMPRESAS where BDCODEMP = ?", {Variant(empresa)}).rows.empty())
            Erro("Código da empresa " + std::to_string(empresa) + " não cadastrado. " + aba);
        else if (s > 1 && empresa != empresaAnterior)
            Erro("Código da empresa é diferente do código da empresa na primeira aba. " + aba);
        else if (empresa == 0)
            Erro("Código da empresa inválido. " + aba);
        const int ref = Inteiro(Celula(h, 1), v) ? int(v) : -1;
        if (ref == -1 || std::to_string(ref).size() > 6)
            Erro("Competência inválida, deve estar no formato AAAAMM. " + aba);
        const int verba = Inteiro(Celula(h, 2), v) ? int(v) : -2;
        bool avulsa = false;
        if (verba == -2)
            Erro("Código da verba inválida. " + aba);
        else if (const auto it = FDAOVerbas.find(verba); it == FDAOVerbas.end())
            Erro("A verba " + std::to_string(verba) + ", não está cadastrada.");
        else {
            const std::string &cla = it->second.Classificacao;
            avulsa = fFolhaAvulsa(cla);
            if (!ComparaClassificacoes(cla, "0") && !avulsa)
                Erro("A verba " + std::to_string(verba) +
                     ", não pertence à classificação \"0 - Folha Normal\" ou \"1 - Folha Avulsa\".");
            else if (cla.size() > 10) {
                if (it->second.Inativa)
                    Erro("A verba " + std::to_string(verba) + " não foi importada porque está inativa. " + aba);
            } else
                Erro("A verba " + std::to_string(verba) + ", não pode ser verba título.");
        }
        if ((Inconsistencias().CountErros() > 0)) {
            FDAOPlanLanc->EsvaziaLinhas();
            return;
        }
        if (s == 1) {
            wEmpresa = empresa;
            wReferencia = ref;
            CarregaConsultas();
            FDAOVerbas.clear();
            SetSqlAuxiliares();
        }
        n += 2;
        int linha = 4;
        for (; n < FLinhas.size(); ++n, ++linha) {
            FLinhaAtual = int(n) + 1;
            const std::string &l = FLinhas[n];
            if (UpperCase(l) == "FINAL;") {
                n += 2;
                break;
            }
            if (StringReplace(l, ";", "").empty())
                continue;
            const std::vector<std::string> c = Celulas(l);
            const int col = Inteiro(Celula(c, 0), v) ? int(v) : -3;
            const std::string onde = "aba nº: " + std::to_string(s) + ", linha nº: " + std::to_string(linha);
            if (col == -3) {
                Erro("Código do colaborador inválido. Aba nº: " + std::to_string(s) +
                     ", linha nº: " + std::to_string(linha));
                continue;
            }
            if (!FColaboradores.count(col)) {
                Erro("Código do colaborador não cadastrado. Empresa: " + std::to_string(empresa) + ", " + onde);
                continue;
            }
            wColaborador = col;
            const std::string texto = Trim(StringReplace(Celula(c, 2), "R$", ""));
            ++FCelulas;
            try {
                const Currency valor = TrataNumero(texto);
                if (avulsa)
                    InsertUpdatePlanLancFA(empresa, col, verba, ref, valor, true);
                else
                    InsertUpdatePlanLanc(empresa, col, verba, ref, valor);
            } catch (const EConvertError &) {
                Erro("Valor inválido: " + texto + ". Aba nº: " + std::to_string(s) +
                     ", linha nº: " + std::to_string(linha));
            }
        }
        empresaAnterior = empresa;
    }
    FLinhaAtual = 0;
    if ((Inconsistencias().CountErros() > 0))
        FDAOPlanLanc->EsvaziaLinhas();
}

std::vector<int> TImportacaoPlanilhaLancamentoXLSDBMgr::CarregaListaDeVerbasParaImportar() {
    return {3218, 3219, 351,  834,  815,  311, 15,  166, 314, 315, 350, 183, 159, 160, 295, 1020, 295, 152, 384,
            872,  827,  1505, 1502, 1507, 603, 605, 628, 613, 629, 637, 243, 630, 636, 630, 646,  723, 142};
}

Currency TImportacaoPlanilhaLancamentoXLSDBMgr::TrataHoraSemConverter(const std::string &prTexto) {
    // "08:30" is 8.30: the hours and minutes side by side, not converted to a fraction of an hour.
    const size_t p = prTexto.find(':');
    return TrataNumero(prTexto.substr(0, p) + "," + prTexto.substr(p + 1, 2));
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::ImportacaoSuprimed() {
    const std::string ext = UpperCase(std::filesystem::path(FArquivo).extension().string());
    if (FLinhas.empty())
        return;
    TConexao &con = *ConexaoAtual();
    int64_t v = 0;
    FLinhaAtual = 1;
    const std::vector<std::string> l1 = SplitString(FLinhas[0], ';');
    const int empresa = Inteiro(Celula(l1, 1), v) ? int(v) : 0;
    if (empresa == 0)
        Erro("Código da empresa não informado na coluna B1.");
    else if (con.Query("select BDCODEMP from TEMPRESAS where BDCODEMP = ?", {Variant(empresa)}).rows.empty())
        Erro("Código da empresa " + std::to_string(empresa) + " não cadastrado. Aba nº: 1");
    const std::string g = Celula(l1, 6);
    const int ref = g.size() >= 7 && Inteiro(g.substr(3, 4) + g.substr(0, 2), v) ? int(v) : -1;
    if (ref == -1 || std::to_string(ref).size() > 6)
        Erro("Competência inválida, ou não informada na coluna G1.");
    if (Inconsistencias().CountErros() > 0) {
        FDAOPlanLanc->EsvaziaLinhas();
        return;
    }
    wEmpresa = empresa;
    wReferencia = ref;
    CarregaConsultas();
    FDAOVerbas.clear();
    SetSqlAuxiliares();
    const std::vector<std::string> codigos =
        FLinhas.size() > 3 ? SplitString(FLinhas[3], ';') : std::vector<std::string>{};
    const std::vector<int> aceitas = CarregaListaDeVerbasParaImportar();
    for (size_t n = 5; n < FLinhas.size() && ext == ".CSV"; ++n) {
        FLinhaAtual = int(n) + 1;
        const std::vector<std::string> c = SplitString(FLinhas[n], ';');
        const std::string linha = std::to_string(n);
        const int col = Inteiro(Celula(c, 1), v) ? int(v) : -3;
        if (col == -3) {
            if (UpperCase(Trim(Celula(c, 2))) == "TOTAL" || n + 1 >= FLinhas.size() ||
                UpperCase(FLinhas[n + 1]).find("TOTAL") != std::string::npos)
                break;
            Atencao("Código do colaborador inválido, linha nº: " + linha);
            continue;
        }
        if (!FColaboradores.count(col)) {
            Atencao("Código do colaborador não cadastrado. Empresa: " + std::to_string(empresa) +
                    ", Colaborador: " + std::to_string(col) + ", linha nº: " + linha);
            continue;
        }
        wColaborador = col;
        for (size_t k = 6; k < c.size(); ++k) {
            const std::string codigo = Trim(Celula(codigos, k)), cel = Trim(c[k]);
            if (codigo.empty() || cel.empty() || UpperCase(cel) == "SIM" || codigo == "-" || cel == "-")
                continue;
            try {
                const int verba = InteiroOuErro(codigo);
                if (std::find(aceitas.begin(), aceitas.end(), verba) == aceitas.end())
                    continue;
                ++FCelulas;
                const Currency valor = cel.find(':') != std::string::npos ? TrataHoraSemConverter(cel)
                                                                          : TrataNumero(StringReplace(cel, ".", ""));
                InsertUpdatePlanLanc(empresa, col, verba, ref, valor);
            } catch (const EConvertError &) {
                Erro("Erro ao inserir : " + codigo + " - ref: " + cel + ", linha nº: " + linha);
            }
        }
    }
    FLinhaAtual = 0;
    if (Inconsistencias().CountErros() > 0)
        FDAOPlanLanc->EsvaziaLinhas();
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::Execute() {
    TImportacao_Empresa_Padrao_JOV_MGR::Execute();
    FLinhaInconsistencia.clear();
    FMensagem.clear();
    FIntermitenteLayout = false;
    wEmpresa = 0;
    wCodContrato = 0;
    wDataInicioContrato.clear();
    if (FArquivo.empty() || !std::filesystem::exists(FArquivo))
        return;
    if (FImpSuprimed) {
        // The Suprimed sheet is read only as the CSV its system saves.
        const std::string ext = UpperCase(std::filesystem::path(FArquivo).extension().string());
        if (ext == ".XLSX" || ext == ".XLS") {
            Dialogo("Para realizar a importação do layout Suprimed é preciso salvar o arquivo com o formato .CSV");
            return;
        }
    }
    if (!CarregaArquivo())
        return;
    SetCriaBarra(FOwner, 3);
    if (FStatusProgresso)
        FStatusProgresso->SetLabelSecundario("Extraindo verbas da planilha de lançamentos...");
    struct Fim {
        TImportacaoPlanilhaLancamentoXLSDBMgr &m;
        ~Fim() {
            m.FLinhas.clear();
            m.SetFinalizaBarra();
            m.ChamaProcessoTreeView();
        }
    } fim{*this};
    const bool proprio = !FImpOmie && !FImpSuprimed;
    if (proprio && !LeCabecalho())
        return;
    CriaDAONodos();
    SetSqlAuxiliares();
    CarregaConsultas();
    if (proprio) {
        for (const auto &r :
             ConexaoAtual()
                 ->Query("select BDCODVER from QRH_BASE_TPLANOLPLALANC_ITEM where BDCODPLPL = ? order by "
                         "BDORDEM",
                         {Variant(FExpPlaLanc->GetCODPLPL())})
                 .rows)
            FDAOItens.push_back(r[0].AsInteger());
        FIntermitenteLayout =
            FLinhas.size() > 2 && FLinhas[2].find("Início contrato intermitente") != std::string::npos;
        int pular = 0, gap = 0;
        LeTitulos(pular, gap);
        LeLinhas(pular, gap);
    }
    if (FImpOmie)
        ImportacaoOmie();
    if (FImpSuprimed)
        ImportacaoSuprimed();
}

void TImportacaoPlanilhaLancamentoXLSDBMgr::ChamaProcessoTreeView() {
    TImportacao_Empresa_Padrao_JOV_MGR::ChamaProcessoTreeView();
    if (!FDAOFaltas || !FDAOPlanLanc || !FDAOPlanLancAdSal || !FDAOBancoHoras || !FDAOPlanLancInterm)
        return;
    if (FDAOFaltas->IsEmpty() && FDAOPlanLanc->IsEmpty() && FDAOPlanLancAdSal->IsEmpty() && FDAOPlanLancFA->IsEmpty() &&
        FDAOBancoHoras->IsEmpty() && FDAOPlanLancInterm->IsEmpty()) {
        if ((Inconsistencias().CountErros() > 0) && (FImpOmie || FImpSuprimed))
            Dialogo("Arquivo com incosistências, verifique e tente realizar a importação novamente.");
        else
            Dialogo("Não há dados a serem importados!");
        return;
    }
    auto *edit = new TEdit_Codigo_Search_JOV(this);
    edit->SetSelecao({wEmpresa});
    FListaDAO = {FDAOPlanLanc.get(),      FDAOFaltas.get(),     FDAOCoParCol.get(),      FDAOPlanLancFA.get(),
                 FDAOPlanLancAdSal.get(), FDAOBancoHoras.get(), FDAOPlanLancInterm.get()};
    FListaObj = {edit, &Inconsistencias(), FArquivo};
    TPackages_Padrao_JOV::CarregaFormParamsObjListaDAO("TfrImportacaoCartaoPontoConvenioTreeView", FOwner, FListaDAO,
                                                       FListaObj, FDAOPlanLanc.get());
}

} // namespace folha
