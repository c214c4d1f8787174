/*
 * Prepares a payroll mirror and summary: it holds the parameters, opens the supporting queries,
 * wires the output datasets and turns the filters into SQL pieces. CreateMgr runs Inicializa,
 * which blanks the parameters, so pSetaCampos, pSetFiltros and pSetDatasAdiantamento have to come
 * after it and before the methods that read their values. GetClientDataSet then ties the pay item
 * source and the targets together and starts the load. The remaining functions are filter
 * builders, which return SQL text or an empty string for no filter, and tests on the current row
 * for complementary payrolls.
 */
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uReferencia_JOV.h"
#include "platform/jovconn/uUtilGlobal.h"

#include <memory>

namespace folha {

// --- the bundle of row sources ------------------------------------------------------------------------

TClassDadosFolhaVariosDao::TClassDadosFolhaVariosDao(TComponent *prOwner) : TComponent(prOwner) {
    FDaoRetornoZerado = new TSQLMGR(this);
    FDaoEmpresa = new TSQLMGR(this);
}

TClassDadosFolhaVariosDao::~TClassDadosFolhaVariosDao() = default; // the owner frees the two queries

// FDaoVerbas is not created by this class but set by GetClientDataSet; until then moving does
// nothing.
void TClassDadosFolhaVariosDao::First() {
    if (FDaoVerbas)
        FDaoVerbas->First();
}
void TClassDadosFolhaVariosDao::Next() {
    if (FDaoVerbas)
        FDaoVerbas->Next();
}
// A missing source counts as finished, so a loop that tests EOF_ first ends at once instead of
// reading through a null pointer.
bool TClassDadosFolhaVariosDao::EOF_() const { return !FDaoVerbas || FDaoVerbas->Eof(); }
int TClassDadosFolhaVariosDao::RecordCount() const { return FDaoVerbas ? FDaoVerbas->RecordCount() : 0; }

// Looks in the pay item row first, then in the company row, and gives a null Variant when neither
// has the column. A column present in both is taken from the pay item row.
Variant TClassDadosFolhaVariosDao::FN(std::string_view prCampo) {
    if (FDaoVerbas && FDaoVerbas->FindField(prCampo) >= 0)
        return FDaoVerbas->FieldByName(prCampo).Value();
    // The company row is found through the Codigo_Empresa of the current pay item, and the search
    // moves the cursor of FDaoEmpresa.
    if (FDaoEmpresa->FindField(prCampo) >= 0 && FDaoVerbas && FDaoVerbas->FindField("Codigo_Empresa") >= 0 &&
        FDaoEmpresa->SearchKey("Codigo_Empresa", {FDaoVerbas->FieldByName("Codigo_Empresa").Value()}))
        return FDaoEmpresa->FieldByName(prCampo).Value();
    return Variant(); // the empty-value column
}

// --- the builder ---------------------------------------------------------------------------------------

TRelEspelhoResumoFolhaMgr *TRelEspelhoResumoFolhaMgr::CreateMgr(TComponent *prOwner, bool prPreviaResc) {
    auto *mgr = new TRelEspelhoResumoFolhaMgr(prOwner, "dmFolhaEmpresaConsulta", "tbRelLiqFol", "QRHF_EMP_TFOLHANORMAL",
                                              TDataBaseType::dtFireBird, TPostType::tpTable, "");
    mgr->Inicializa();
    // Has to follow Inicializa, which sets FPreviaResc back to false.
    mgr->FPreviaResc = prPreviaResc;
    return mgr;
}

TRelEspelhoResumoFolhaMgr::~TRelEspelhoResumoFolhaMgr() = default; // owned objects go with the owner

// Returns the object to its starting state. The helper objects are created only when still null,
// so a second call reuses them, but it wipes the parameters and filters, which must then be set
// again.
bool TRelEspelhoResumoFolhaMgr::Inicializa() {
    TFolhaNormal::Inicializa();
    wCacheAtivConcomitante.clear();
    wCacheIncEstab.clear();
    wListaGPS.clear();
    if (!FDadosFolha)
        FDadosFolha = new TClassDadosFolhaVariosDao(this);
    if (!FDAOSalHorEsp)
        FDAOSalHorEsp = new TSQLMGR(this);
    if (!FDAOParc)
        FDAOParc = new TSQLMGR(this);
    FPreviaResc = false;
    Finconsistencia = nullptr;
    fOwner = nullptr;
    fOrdemImpressao = TTipoComboOrdenacao::coCodigo;
    fEmpresas = fEmpresas2 = fColaboradores = fAutonomos = fAutonomos2 = fColaboradores2 = FJoinColab = "";
    fTomadores = fCodCta = fRef = fRefPag = fData = fTPCC = fInicioAdSal = fFimAdSal = FRefFim = "";
    FTipoCol = fEmissao = fAgrupador = 0;
    fTipoFolha = TTipoComboCalc::ccTodos;
    FDadosImpEmp = FDaoSituacao = FDaoFerias = nullptr;
    FStatus = nullptr;
    wCodigo_CC = wCodTomador = "";
    FSitFuncionario = TSituacaoFuncionario::tcSomenteAtivos;
    FFiltroTomador = FFiltroClasse = FFiltroSindicato = FFiltroFuncao = FFiliais = "";
    FPuxaFiliais = FFucDetalhada = FSemColaborador = FSemAutonomo = FResumoContabil = false;
    FCacheGPSAntiga = -1;
    FTotalGRRF = Currency();
    return true;
}

// Stores the parameters and then adjusts a few that depend on each other, so the plain assignments
// have to stay ahead of the rules at the end. The advance dates and the extra filters come through
// their own setters.
void TRelEspelhoResumoFolhaMgr::pSetaCampos(TComponent *prOwner, int prEmissao, TTipoComboOrdenacao prOrdemImpressao,
                                            const std::string &prEmpresas, const std::string &prEmpresas2,
                                            const std::string &prColaboradores, const std::string &prColaboradores2,
                                            const std::string &prJoinColab, TTipoComboCalc prTipoFolha,
                                            const std::string &prRef, const std::string &prData,
                                            const std::string &prRefPag, const std::string &prAutonomos,
                                            const std::string &prAutonomos2, int prTipoCol,
                                            const std::string &prTomadores, const std::string &prCodCta,
                                            const std::string &prTPCC, const std::string &prRefFim) {
    fOwner = prOwner;
    fOrdemImpressao = prOrdemImpressao;
    fEmpresas = prEmpresas;
    fEmpresas2 = prEmpresas2;
    // The text NULL means that no company condition was given. If the companies are held in the
    // temporary table, the list becomes a select on it, which still fits inside the "in (...)"
    // built by SelectDescricoesVerbas.
    if (UpperCase(Trim(fEmpresas)) == "NULL" && !fEmpresas2.empty() &&
        LowerCase(GetJoinTabelaTemp(false, "")).find("tmp_empresas_select") != std::string::npos)
        fEmpresas2 = " select bdcodemp from TMP_EMPRESAS_SELECT ";
    fColaboradores = prColaboradores;
    fAutonomos = prAutonomos;
    fAutonomos2 = prAutonomos2;
    fColaboradores2 = prColaboradores2;
    fTomadores = prTomadores;
    fTipoFolha = prTipoFolha;
    FJoinColab = prJoinColab;
    fRef = prRef;
    fRefPag = prRefPag;
    fData = prData;
    fEmissao = prEmissao;
    fCodCta = prCodCta;
    fTPCC = prTPCC;
    FTipoCol = prTipoCol;
    // The grouping does not follow the number of fEmissao: 2 gives 2, 1 gives 3 and the rest give
    // 1.
    fAgrupador = prEmissao == 2 ? 2 : prEmissao == 1 ? 3 : 1;
    FRefFim = prRefFim;
    // An end month of "0" falls back to the payment month. Then a complementary payroll without a
    // starting month begins at 190001: with both given as "0" and payment month 202403, the
    // situation filter runs from January 1900 to March 2024.
    if (FRefFim == "0" && fTipoFolha != TTipoComboCalc::ccCompetenciaeSocial)
        FRefFim = fRefPag;
    if (fRef == "0" && fTipoFolha == TTipoComboCalc::ccFolhaComplementar)
        fRef = "190001";
}

// The texts are kept as they come and joined with " and " by fFiltro, so they must be bare
// conditions without a leading "and" or "where".
void TRelEspelhoResumoFolhaMgr::pSetFiltros(TSituacaoFuncionario prSitFuncionario, const std::string &prTomador,
                                            const std::string &prFuncao, const std::string &prSindicato,
                                            const std::string &prClasse) {
    FSitFuncionario = prSitFuncionario;
    FFiltroTomador = prTomador;
    FFiltroFuncao = prFuncao;
    FFiltroSindicato = prSindicato;
    FFiltroClasse = prClasse;
}

// These go unchanged, as quoted text, into the date conditions and the situation procedures, so
// they must be in a form the database reads as a date.
void TRelEspelhoResumoFolhaMgr::pSetDatasAdiantamento(const std::string &prInicio, const std::string &prFim) {
    fInicioAdSal = prInicio;
    fFimAdSal = prFim;
}

// For values where a default is acceptable; fSP_FiltroSituacao parses its month itself because
// there a bad value has to raise an error.
static int Inteiro(const std::string &s, int padrao) {
    int64_t v = 0;
    return TextToInt64(Trim(s), v) ? int(v) : padrao;
}

void TRelEspelhoResumoFolhaMgr::CarregaVariosDaos() {
    // "first 0" returns no rows but still defines the numeric column bdValor, so a reader finds
    // the field with nothing in it.
    FDadosFolha->FDaoRetornoZerado->CommandText("select first 0 cast(null as numeric(15,2)) bdValor from tempresas");
    // The address columns are typed nulls: the fields exist with their lengths, but this query
    // puts no address in them.
    std::string sql =
        "select emp.bdcodemp Codigo_Empresa, emp.BDNOMEMP Nome_Empresa, cast(null as varchar(41)) Endereco_Empresa, "
        "cast(null as varchar(11)) Numero_Empresa, cast(null as varchar(21)) Bairro_Empresa, cast(null as "
        "varchar(9)) Cep_Empresa, temp.BDCNPJEMP Cnpj_Empresa, temp.BDCODFPAS from VW_TEMPRESAS_REF emp join tempresas "
        "temp on (emp.bdcodemp = temp.bdcodemp) ";
    // The filter is written for the alias COLCON and is moved to emp; upper case makes the match
    // work for any spelling. The text 'colcon.bdcodemp in (1,2)' in its quotes becomes
    // emp.bdcodemp IN (1,2).
    const std::string filtro = StringReplace(UpperCase(fRetiraAspas(fEmpresas)), "COLCON.BDCODEMP", "emp.bdcodemp");
    // Without a usable filter the query has no where clause and brings the companies unrestricted.
    if (!filtro.empty() && UpperCase(Trim(filtro)) != "NULL")
        sql += " where " + filtro;
    // For ccCompetenciaeSocial the payment month decides which company data is read; the other
    // types use fRef. Text that is not a number becomes 0.
    FDadosFolha->FDaoEmpresa->SetCompentencia(fTipoFolha == TTipoComboCalc::ccCompetenciaeSocial ? Inteiro(fRefPag, 0)
                                                                                                 : Inteiro(fRef, 0));
    FDadosFolha->FDaoEmpresa->CommandText(sql);
    // Codigo_Empresa is the column FN searches by when it fetches company data for a pay item.
    FDadosFolha->FDaoEmpresa->SetIndexFieldNames("Codigo_Empresa");
}

// Records an error against the current task item, taking company, task and item from the WP_
// values, which must be set beforehand. The message goes in as a parameter, so quotes in it need
// no escaping.
void TRelEspelhoResumoFolhaMgr::AdicionaTarefaItemErro(const std::string &prMsg) {
    std::unique_ptr<TSQLMGR> sql(TSQLMGR::CreateMgr(this));
    // The code is the highest one plus 1; coalesce makes the first code 1 on an empty table.
    sql->CommandText("select coalesce(max(bdcoderro),0) + 1 bdcoderro from TAREFA_ITEM_ERRO");
    const int codigo = sql->FieldByName("bdcoderro").AsInteger();
    sql->CommandText(
        "insert into TAREFA_ITEM_ERRO (BDCODERRO,BDCODEMP,BDCODTAREFA,BDCODITEM,BDTIPOERRO,BDERRO) "
        "values (?, ?, ?, ?, 0, ?)",
        {Variant(codigo), Variant(WP_EMPRESA_TAREFA), Variant(WP_TAREFA), Variant(WP_ITEM_TAREFA), Variant(prMsg)},
        TExecuteAs::eaExecute);
}

void TRelEspelhoResumoFolhaMgr::SelectDescricoesVerbas() {
    // For the other payroll types the queries run with "1 = 0": they return no rows but keep their
    // columns, so later lookups find nothing instead of failing on a closed dataset.
    const bool carrega = fTipoFolha == TTipoComboCalc::ccFolhaNormal ||
                         fTipoFolha == TTipoComboCalc::ccFolhaComplementar ||
                         fTipoFolha == TTipoComboCalc::ccCompetenciaeSocial || FPreviaResc;
    const std::string emp = Trim(fEmpresas2);
    // fEmpresas2 may be a list of codes or the select on the temporary table set in pSetaCampos;
    // both are valid inside the brackets.
    const std::string condEmp = emp.empty() ? "" : " and S.BDCODEMP in (" + emp + ")";
    const std::string condCol = Trim(fColaboradores2).empty() ? "" : " and P.BDCODCOL in (" + fColaboradores2 + ")";
    const int ref = Inteiro(fRef, 0);
    // The special hourly salaries in force: the latest of each salary up to the month. The register's own
    // manager (its description and salary getters) serves the screens; the mirror reads the same columns.
    FDAOSalHorEsp->CommandText(
        "select S.BDCODEMP, S.BDCODVER, S.BDCODCOL, S.BDDESCSHE, S.BDSALSHE from QRH_EMP_TCOL_SHE S where " +
        std::string(carrega ? "1 = 1" : "1 = 0") + condEmp +
        " and S.BDDATAEFEITOHE = (select max(Q.BDDATAEFEITOHE) from QRH_EMP_TCOL_SHE Q where Q.BDCODEMP = S.BDCODEMP "
        "and Q.BDCODCOL = S.BDCODCOL and Q.BDCODSHE = S.BDCODSHE)");
    // Sorted by company and pay item, while the instalments below also have the employee between
    // the two; a lookup has to give its key values in that order.
    FDAOSalHorEsp->SetIndexFieldNames("BDCODEMP;BDCODVER");
    // The company condition was written for alias S and is moved to P, so " and S.BDCODEMP in
    // (1,2)" becomes " and P.BDCODEMP in (1,2)". The month is bound to I.BDREFPI and is 0 when
    // fRef is not a number.
    FDAOParc->CommandText(
        "select P.BDCODEMP, P.BDCODCOL, P.BDCODVER, I.BDPARCELAPI, P.BDQTDMESESPAR from "
        "QRH_EMP_TPARCELAMENTOS_ITENS I join QRH_EMP_TPARCELAMENTOS P on (P.BDCODEMP = I.BDCODEMP and "
        "P.BDCODCOL = I.BDCODCOL and P.BDCODPARC = I.BDCODPARC) where " +
            std::string(carrega ? "1 = 1" : "1 = 0") + " and I.BDREFPI = ?" +
            StringReplace(condEmp, "S.BDCODEMP", "P.BDCODEMP") + condCol,
        {Variant(ref)});
    FDAOParc->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODVER");
}

// The datasets are kept as plain pointers, so they must outlive the work done here. The two
// accounting sets may be null, in which case the accounting summary is skipped.
void TRelEspelhoResumoFolhaMgr::GetClientDataSet(TFolhaNormalMGR *FDAOFolha, TClientDataSet *prDados,
                                                 TClientDataSet *prTotalVerba, TClientDataSet *prTotalVerbaTomador,
                                                 TClientDataSet *prTotalGeral, TClientDataSet *prTotalGeralTomador,
                                                 TClientDataSet *prSituacao, TClientDataSet *prFerias,
                                                 TClientDataSet *prDetalHorEspe, TClientDataSet *prTotalVerbasEmp,
                                                 TClientDataSet *prTotalGeralEmp, TClientDataSet *prTotalGeral150,
                                                 TClientDataSet *prTotalVerbas150, TClientDataSet *prTotalVerbasContab,
                                                 TClientDataSet *prTotalGeralContab) {
    FDadosFolha->FDaoVerbas = FDAOFolha;
    FDados = prDados;
    FTotalVerba = prTotalVerba;
    FTotalVerbaTomador = prTotalVerbaTomador;
    FTotalGeral = prTotalGeral;
    FTotalGeralTomador = prTotalGeralTomador;
    FFerias = prFerias;
    FDetalSalHorEsp = prDetalHorEspe;
    FSituacao = prSituacao;
    FTotalGeral150 = prTotalGeral150;
    FTotalVerba150 = prTotalVerbas150;
    FTotalVerbaEmpresa = prTotalVerbasEmp;
    FTotalGeralEmpresa = prTotalGeralEmp;
    FTotalVerbasContab = prTotalVerbasContab;
    FTotalGeralContab = prTotalGeralContab;
    // The extra columns are added before the load, which comes last because it depends on the
    // pointers assigned above.
    pAddCamposSituacao();
    pAddCamposFerias();
    pAddCamposSalarioHoristaEspecial();
    pCarregaClientDataSet();
}

// --- filters and SQL pieces ----------------------------------------------------------------------------

std::string TRelEspelhoResumoFolhaMgr::fRetiraAspas(const std::string &prText) {
    // Cuts the first and last character without looking at them, so the text must arrive in
    // quotes: 'abc' with its quotes gives abc. Fewer than two characters give an empty string.
    return prText.size() < 2 ? std::string() : prText.substr(1, prText.size() - 2);
}

static bool ENulo(const std::string &s) { return UpperCase(Trim(s)) == "NULL"; }

// Gives the condition without "where", the employee part first. Without a company condition the
// result is empty even if employees were given, and it is also empty when the caller asks for the
// branch check and FPuxaFiliais is on.
std::string TRelEspelhoResumoFolhaMgr::fWhereEmpCol(bool prVerificaFiliais) {
    const std::string emp = UpperCase(fRetiraAspas(fEmpresas));
    const std::string col = UpperCase(fRetiraAspas(fColaboradores));
    if (prVerificaFiliais && FPuxaFiliais)
        return "";
    if (ENulo(emp) || Trim(emp).empty())
        return "";
    return ENulo(col) || Trim(col).empty() ? emp : col + " and " + emp;
}

// The same rules as fWhereEmpCol, with the self-employed filter in place of the employee one.
std::string TRelEspelhoResumoFolhaMgr::fWhereEmpTerc(bool prVerificaFiliais) {
    const std::string emp = UpperCase(fRetiraAspas(fEmpresas));
    const std::string aut = UpperCase(fRetiraAspas(fAutonomos));
    if (prVerificaFiliais && FPuxaFiliais)
        return "";
    if (ENulo(emp) || Trim(emp).empty())
        return "";
    return ENulo(aut) || Trim(aut).empty() ? emp : aut + " and " + emp;
}

// Removes the word NULL before testing, so a filter holding just that word or blanks counts as
// absent.
static bool TemTomadores(const std::string &t) { return !Trim(StringReplace(UpperCase(t), "NULL", "")).empty(); }

// Starts with its own " where" because the date condition is always there, so the other parts can
// simply be added with " and ". Both dates are included in the range.
std::string TRelEspelhoResumoFolhaMgr::fWhereFolhaAvulsa() {
    std::string r = " where (colcon.bddataFA >= cast(" + QuotedStr(fInicioAdSal) + " as date)" +
                    " and colcon.bddataFA <= cast(" + QuotedStr(fFimAdSal) + " as date))";
    // The filter comes with the alias COLCON and in quotes; it is moved to CC, and every single
    // quote is removed, so it works for numeric codes but not for text values.
    if (TemTomadores(fTomadores))
        r += " and " + StringReplace(StringReplace(fTomadores, "COLCON.BDCODTPCC", "CC.BDCODTPCC", true), "'", "");
    const std::string ec = fWhereEmpCol(true);
    if (!ec.empty())
        r += " and " + ec;
    // The prefix is put before each BDCODTCA, so the filter must come without an alias or it would
    // be qualified twice.
    if (!fCodCta.empty())
        r += " and " + StringReplace(UpperCase(fCodCta), "BDCODTCA", "COLCON.BDCODTCA");
    return r;
}

// The one condition here may be missing, so the " where" is part of the result and an absent
// filter leaves the statement untouched. The alias is CCCOL, not CC as in fWhereFolhaAvulsa.
std::string TRelEspelhoResumoFolhaMgr::fWhereAdiantamentoSal() {
    if (!TemTomadores(fTomadores))
        return "";
    return " where " + StringReplace(StringReplace(fTomadores, "COLCON.BDCODTPCC", "CCCOL.BDCODTPCC", true), "'", "");
}

// Builds the call of the stored procedure that lists the employees in the chosen situation. An
// empty result means no situation filter, and fFiltroSitFuncionario relies on that.
std::string TRelEspelhoResumoFolhaMgr::fSP_FiltroSituacao() {
    std::string ini, fim;
    // Advances and PLR are filtered by the dates given to pSetDatasAdiantamento; the other types
    // use the first and last day of a month.
    if (fTipoFolha == TTipoComboCalc::ccAdSalario || fTipoFolha == TTipoComboCalc::ccPLR) {
        ini = fInicioAdSal;
        fim = fFimAdSal;
    } else {
        const std::string &r = fTipoFolha == TTipoComboCalc::ccCompetenciaeSocial ? fRefPag : fRef;
        // A month that is not a number stops the report here, since a default would quietly filter
        // on a wrong period.
        int64_t ref = 0;
        if (!TextToInt64(Trim(r), ref))
            throw EConvertError("'" + r + "' is not a valid integer value");
        TReferencia_JOV refs;
        refs.SetReferencia(int(ref));
        ini = refs.GetPriDiaToStr(TTypeFormatoData::MMDDYYYY_SEP);
        fim = refs.GetUltDiaToStr(TTypeFormatoData::MMDDYYYY_SEP);
        // A complementary payroll can span months, so the end moves to the last day of FRefFim
        // while the start stays at fRef. With fRef 202401 and FRefFim 202403 the period is January
        // to March 2024.
        if (fTipoFolha == TTipoComboCalc::ccFolhaComplementar && Inteiro(FRefFim, 0) > 0) {
            refs.SetReferencia(Inteiro(FRefFim, 0));
            fim = refs.GetUltDiaToStr(TTypeFormatoData::MMDDYYYY_SEP);
        }
    }
    const std::string i = QuotedStr(ini), f = QuotedStr(fim);
    switch (FSitFuncionario) {
    case TSituacaoFuncionario::tcSomenteAtivos:
        return " sp_somente_ativos(" + i + "," + f + ")";
    case TSituacaoFuncionario::tcSomenteDemitidos:
        // This procedure takes the end date alone, unlike the others, which get both dates.
        return " sp_somente_demitidos(" + f + ")";
    case TSituacaoFuncionario::tcSomenteAdmMes:
        return " sp_somente_admitidos_mes(" + i + "," + f + ")";
    case TSituacaoFuncionario::tcSomenteDemMes:
        return " sp_somente_demitidos_mes(" + i + "," + f + ")";
    case TSituacaoFuncionario::tcAtivosSemDemitidosMes:
        return " sp_ativos_sem_demitidos_mes(" + i + "," + f + ")";
    case TSituacaoFuncionario::tcAtivosSemDemComTransf:
        return " sp_ati_sem_dem_com_transf(" + i + "," + f + ")";
    case TSituacaoFuncionario::tcAtivosSemAfastMesInteiro:
        return " sp_ati_sem_afast_mes_int(" + i + "," + f + ")";
    case TSituacaoFuncionario::tcAfastadosMesInteiro:
        return " sp_afastados_mes_inteiro(" + i + "," + f + ")";
    default:
        return "";
    }
}

// The subquery is tied to the outer statement through colcon, so the statement using it must have
// that alias with bdcodcol and bdcodemp.
std::string TRelEspelhoResumoFolhaMgr::fFiltroSitFuncionario() {
    const std::string sp = fSP_FiltroSituacao();
    if (sp.empty())
        return "";
    std::string r = "exists (select filtro.bdcodcol,filtro.bdcodemp from" + sp +
                    " filtro where filtro.bdcodcol = colcon.bdcodcol and filtro.bdcodemp = colcon.bdcodemp)";
    // In a normal payroll, rows with BDTIPO_COL other than 0 pass whatever their situation. The
    // outer brackets keep the "or" from swallowing conditions added later with "and".
    if (fTipoFolha == TTipoComboCalc::ccFolhaNormal)
        r = "((" + r + ") or BDTIPO_COL <> 0)";
    return r;
}

std::string TRelEspelhoResumoFolhaMgr::fFiltro(bool prFiltraCol) {
    std::string r = prFiltraCol ? fFiltroSitFuncionario() : "";
    // Skips empty parts and writes " and " only between two filled ones: class A, no function and
    // union B give "A and B", with no stray connector.
    auto junta = [&](const std::string &c) {
        if (c.empty())
            return;
        r += (r.empty() ? "" : " and ") + c;
    };
    // The FFiltroTomador condition is used for normal and complementary payrolls alone; the class,
    // function and union filters apply to every type.
    if (fTipoFolha == TTipoComboCalc::ccFolhaNormal || fTipoFolha == TTipoComboCalc::ccFolhaComplementar)
        junta(FFiltroTomador);
    junta(FFiltroClasse);
    junta(FFiltroFuncao);
    junta(FFiltroSindicato);
    return r;
}

bool TRelEspelhoResumoFolhaMgr::fVerbaCreditoTrabalhador(const std::string &prClassificacao) {
    // The whole classification has to match, so a longer code that merely starts with one of these
    // is not accepted.
    for (const char *c : {"0.070.1.1", "0.100.4.1", "0.009.1.1", "0.009.1.2"})
        if (prClassificacao == c)
            return true;
    return false;
}

// wCodTomador and wCodigo_CC carry a semicolon for use in index lists; it has to go before they
// serve as a field name, as in "Cod_Tomador;" to "Cod_Tomador".
std::string TRelEspelhoResumoFolhaMgr::CampoSemPontoVirgula(const std::string &prPrefixo) const {
    return StringReplace(prPrefixo, ";", "");
}

// Compares the key columns with the current row of FDados and stops at the first difference.
// FDados must stand on the row in question, since nothing is searched here.
bool TRelEspelhoResumoFolhaMgr::fIsColAtu() {
    auto inteiro = [&](const char *c) { return V(c).AsInteger() == FDados->FieldByName(c).AsInteger(); };
    if (!inteiro("Codigo_Empresa") || !inteiro("Codigo_Filial") || !inteiro("Colaborador") ||
        !inteiro("Codigo_Colaborador"))
        return false;
    if (V("ReferenciaAux").AsString() != FDados->FieldByName("ReferenciaAux").AsString())
        return false;
    if (!inteiro("REFERENCIA_FOLHA") || !inteiro("BDCODCONTTI"))
        return false;
    // The cost centre counts for fEmissao 2 and the Cod_Tomador key for values above 0. Inicializa
    // leaves both field names empty, so they must be filled before this runs at those levels.
    if (fEmissao == 2) {
        const std::string cc = CampoSemPontoVirgula(wCodigo_CC);
        if (V(cc).AsInteger() != FDados->FieldByName(cc).AsInteger())
            return false;
    }
    if (fEmissao > 0) {
        const std::string tom = CampoSemPontoVirgula(wCodTomador);
        if (V(tom).AsInteger() != FDados->FieldByName(tom).AsInteger())
            return false;
    }
    return true;
}

// ccCompetenciaeSocial is treated as complementary too, so the tests below also apply to it.
static bool Complementar(TTipoComboCalc t) {
    return t == TTipoComboCalc::ccFolhaComplementar || t == TTipoComboCalc::ccFolhaIntermitenteComplementar ||
           t == TTipoComboCalc::ccFolhaComplementarAgrupada || t == TTipoComboCalc::ccCompetenciaeSocial;
}

// The payment month wins; a blank one or "0" falls back to fRef.
std::string TRelEspelhoResumoFolhaMgr::RefPagamentoOuCompetencia() const {
    const std::string pag = Trim(fRefPag);
    return pag.empty() || pag == "0" ? fRef : pag;
}

// True for a complementary payroll with BDCODTIPOFC 3 whose date is filled and falls in or before
// the reference month. Both tests below build on it.
bool TRelEspelhoResumoFolhaMgr::fComplADCDataFgtsDig() {
    if (!Complementar(fTipoFolha) || V("BDCODTIPOFC").AsInteger() != 3)
        return false;
    const Variant data = V("BDDATAFGTSDIGITAL");
    if (data.IsNull())
        return false;
    // Compares text, which orders correctly because both sides are year then month in six digits:
    // "202402" is before "202403", and "202312" before "202401".
    return FormatDateTime("yyyymm", data.AsDateTime()) <= RefPagamentoOuCompetencia();
}

bool TRelEspelhoResumoFolhaMgr::fComplADCGeradoS1200() {
    return fComplADCDataFgtsDig() && V("BDTIPOEVT").AsInteger() == 11;
}

// Both flags are cleared first, and the event number can set at most one of them. Event 34 also
// needs BDGRRFPRES above zero, while event 11 needs nothing more.
void TRelEspelhoResumoFolhaMgr::pComplADC(bool &prGeradoS2299, bool &prGeradoS1200) {
    prGeradoS2299 = prGeradoS1200 = false;
    if (!fComplADCDataFgtsDig())
        return;
    const int evento = V("BDTIPOEVT").AsInteger();
    if (evento == 34)
        prGeradoS2299 = V("BDGRRFPRES").AsInteger() > 0;
    else if (evento == 11)
        prGeradoS1200 = true;
}

// Tells whether the BDCODMOTESRESC of a complementary payroll is one of the listed reasons; for
// other payroll types the answer is false whatever the reason.
bool TRelEspelhoResumoFolhaMgr::fComplMotRescGRRF() {
    if (!Complementar(fTipoFolha))
        return false;
    switch (V("BDCODMOTESRESC").AsInteger()) {
    case 2:
    case 3:
    case 5:
    case 14:
    case 17:
    case 26:
    case 27:
    case 33:
    case 47:
    case 48:
        return true;
    default:
        return false;
    }
}

void TRelEspelhoResumoFolhaMgr::MontaSQL_MAX_MIN(std::string &prSQL, std::string &prSQLMin) {
    // Vacations take the month of the report, the other types the month of the row, so the same
    // run can ask for different tables.
    const std::string ref = fTipoFolha == TTipoComboCalc::ccFerias ? fRef : V("REFERENCIA_FOLHA").AsString();
    const std::string emp = V("Codigo_Empresa").AsString();
    // Finds the company's BDCODINSS in its latest register row up to the month: for 202403, with
    // rows of 202301 and 202405, the row of 202301 is used. Both statements share this text, so
    // they read the same brackets.
    const std::string condicoes =
        " from QRHF_TABELAS_TINSSFAIXAS where BDCODINSS = (select BDCODINSS from "
        "QRHF_BASE_TEMPVINC where BDCODEMP = " +
        emp + " and BDREFEMP = (select max(BDREFEMP) from QRHF_BASE_TEMPVINC where BDCODEMP = " + emp +
        " and BDREFEMP <= " + ref +
        ")) and BDREFINSS = (select max(BDREFINSS) from QRHF_TABELAS_TINSSFAIXAS where "
        "BDREFINSS <= " +
        ref + ")";
    prSQL = "select MAX(BDFAIXAINSS) AS BDFAIXAINSS" + condicoes;
    // The two minimums are taken independently, so they describe one bracket only if the lowest
    // bracket also has the lowest rate.
    prSQLMin = "select MIN(BDFAIXAINSS) AS BDFAIXAINSS, min(BDALIQINSS) as BDALIQINSS" + condicoes;
}

bool IsVerbaUmTerco(const std::string &c) { return c.rfind("3.002.0", 0) == 0 || c.rfind("3.006.0", 0) == 0; }

} // namespace folha
