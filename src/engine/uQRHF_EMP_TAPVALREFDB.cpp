// The meal vouchers' manager, twin of the transport one: the count runs over a period (the competence
// month unless given), whose key belongs to each stored row.
#include "engine/uQRHF_EMP_TAPVALREFDB.h"

#include "engine/uApuracaoValesSql.h"
#include "engine/uFeriasVerbasDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/ombrel/uFaltasItensMGR.h"
#include "platform/ombrel/uFeriadosMGR.h"
#include "platform/ombrel/uSitColMGR.h"

namespace folha {

// Defined in this file because the unique_ptr members need their types complete at the point where
// the destructor is generated.
TQRHF_EMP_TAPVALREFMGR::~TQRHF_EMP_TAPVALREFMGR() = default;

// Puts the manager back to its starting state. The employees, progress and inconsistency objects
// are only forgotten, not freed, since the manager borrows them. SetDAOColaboradores must
// therefore be called again before the next count.
bool TQRHF_EMP_TAPVALREFMGR::Inicializa() {
    DestroyDAOAuxApValeRefeicao();
    FDAOColab_Contr = nullptr;
    FSProcesso = nullptr;
    FIncosistencia = nullptr;
    FApurados = 0;
    return TDAOFactory::Inicializa();
}

void TQRHF_EMP_TAPVALREFMGR::SelectApuracao(const std::string &prCodEmp, const std::string &prCodCol,
                                            int prCompetencia) {
    std::string sql = "select * from QRHF_EMP_TAPVALREF where BDCOMPETENCIA = " + std::to_string(prCompetencia);
    // A blank condition means no filter. The competence is already the first condition, so each of
    // these can simply be joined with "and".
    if (!Trim(prCodEmp).empty())
        sql += " and " + prCodEmp;
    if (!Trim(prCodCol).empty())
        sql += " and " + prCodCol;
    CommandText(sql + " order by BDCODEMP, BDCODCOL, BDCODCONVREF, BDPERIODO");
}

void TQRHF_EMP_TAPVALREFMGR::CriaDAOAuxApValeRefeicao(TComponent *, const std::string &prCodEmp,
                                                      const std::string &prColaborador, int prCompetencia) {
    CriaDAOAuxApValeRefeicao(prCodEmp, prColaborador, PrimeiroDiaMes(prCompetencia), UltimoDiaMes(prCompetencia));
}

// Loads the shared auxiliaries and the agreements of the employees, all under the month in which
// the period ends.
void TQRHF_EMP_TAPVALREFMGR::CriaDAOAuxApValeRefeicao(const std::string &prCodEmp, const std::string &prColaborador,
                                                      TDateTime prDataIni, TDateTime prDataFim) {
    const int ref = prDataFim.Referencia();
    // The six members are passed by position, here and in the calls to Libera and Entrega, so a
    // change to the list or its order has to be made in all three.
    TAuxiliaresVales{FEmpCalc, FDAOFeriados, FDAOQHDias, FDAOFaltas, FDAOFerias, FDAOSit}.Carrega(
        prCodEmp, prColaborador, ref, prDataIni, prDataFim);
    if (!FFiltroCalc) {
        // The contracts of a meal count: terminated ones too, none of the payroll's other filters.
        FFiltroCalc = std::make_unique<TParCalculo>();
        FFiltroCalc->wFiltraRescisoes = 0;
    }
    // Loaded once and then kept. A later call with other companies, employees or dates goes on
    // using this set until DestroyDAOAuxApValeRefeicao or Inicializa drops it.
    if (!FDAOConvRefeicao) {
        FDAOConvRefeicao.reset(TQRHF_EMP_TCONVREFCOLMGR::CreateMgr(nullptr, false));
        FDAOConvRefeicao->Select_Calculo(CondicaoCodigos(prCodEmp, "BDCODEMP"),
                                         CondicaoCodigos(prColaborador, "BDCODCOL"), ref);
    }
}

// Call this before counting a different selection, so that the next load starts afresh. The
// employees given by SetDAOColaboradores are left in place.
void TQRHF_EMP_TAPVALREFMGR::DestroyDAOAuxApValeRefeicao() {
    TAuxiliaresVales{FEmpCalc, FDAOFeriados, FDAOQHDias, FDAOFaltas, FDAOFerias, FDAOSit}.Libera();
    FDAOConvRefeicao.reset();
    FFiltroCalc.reset();
}

void TQRHF_EMP_TAPVALREFMGR::SetApuracaoValeRefeicao(TComponent *, const std::string &prCodEmp,
                                                     const std::string &prColaborador, int prCompetencia, bool, bool) {
    SetApuracaoValeRefeicao(prCodEmp, prColaborador, PrimeiroDiaMes(prCompetencia), UltimoDiaMes(prCompetencia));
}

// Loads the auxiliaries, hands them to the parser, then describes the run in a TExecucaoApuracao
// whose callbacks create the writer, calculate and build the deletes. The employees must have been
// set beforehand; without them it throws before loading anything.
void TQRHF_EMP_TAPVALREFMGR::SetApuracaoValeRefeicao(const std::string &prCodEmp, const std::string &prColaborador,
                                                     TDateTime prDataIni, TDateTime prDataFim) {
    if (!FDAOColab_Contr)
        throw EDadosInvalidos("Apuração de vale refeição sem os colaboradores da apuração.");
    CriaDAOAuxApValeRefeicao(prCodEmp, prColaborador, prDataIni, prDataFim);
    // Rows are stored under the month of the start date, with a key made from both dates. A period
    // from 26 January to 25 February is stored under January, while its agreements were read for
    // February.
    const int competencia = prDataIni.Referencia();
    const std::string periodo = ChavePeriodoVale(prDataIni, prDataFim);
    TParserApuracaoVales parser(nullptr);
    parser.SetReferencia(competencia);
    TAuxiliaresVales{FEmpCalc, FDAOFeriados, FDAOQHDias, FDAOFaltas, FDAOFerias, FDAOSit}.Entrega(parser,
                                                                                                  FDAOColab_Contr);
    // The parser gets a plain pointer and the manager stays the owner, so the agreements must not
    // be released while the run is going on.
    parser.FDAOConvRefeicao = FDAOConvRefeicao.get();

    TExecucaoApuracao execucao;
    execucao.Refeicao = true;
    execucao.DoPrimeiro = false;
    execucao.Contratos = FDAOColab_Contr;
    execucao.Empresas = FEmpCalc.get();
    // This pointer and the progress one are optional settings of the manager and may still be null
    // here.
    execucao.Inconsistencias = FIncosistencia;
    execucao.Progresso = FSProcesso;
    execucao.Referencia = competencia;
    execucao.Formulario = "frProcessoLancValeRefeicao";
    // This text and the next are written as the tail of a sentence, hence the punctuation they
    // start with.
    execucao.TextoBloqueio = ", você não tem permissão para fazer apuração de vale refeição para esta competência. "
                             " Verifique o bloqueio da apuração de vale refeição.";
    execucao.TextoSemFechamento = ". Empresa sem o fechamento do vale informado";
    // Selecting "first 0" opens the table's columns with no rows, ready for inserting. The new
    // manager is returned as a raw pointer that nothing here keeps, so the receiver has to take it
    // over.
    execucao.NovoGravador = [] {
        auto *g = CreateMgr(nullptr, false);
        g->CommandText("select first 0 * from QRHF_EMP_TAPVALREF");
        return static_cast<TDAOFactory *>(g);
    };
    // Captures the parser and the dates by reference, which holds only because Executa runs before
    // this method returns.
    execucao.Calcula = [&](TDAOFactory &r) { parser.SetApuracaoValeRefeicao(r, prDataIni, prDataFim); };
    // Limited to one employee, competence and period key, so rows of another period in the same
    // competence stay. BDTPAPURACAO is not tested, so typed rows are covered as well.
    execucao.ApagaMes = [competencia, periodo](int e, int c) {
        return "delete from QRHF_EMP_TAPVALREF where BDCODEMP = " + std::to_string(e) +
               " and BDCODCOL = " + std::to_string(c) + " and BDCOMPETENCIA = " + std::to_string(competencia) +
               " and BDPERIODO = " + SqlLiteral(Variant(periodo));
    };
    // Narrower than ApagaMes: the agreement is added and the codes come from the row itself, but
    // the period is still the run's.
    execucao.ApagaLinha = [periodo](TDAOFactory &r) {
        return "delete from QRHF_EMP_TAPVALREF where BDCODEMP = " + std::to_string(r.FN("BDCODEMP").AsInteger()) +
               " and BDCODCOL = " + std::to_string(r.FN("BDCODCOL").AsInteger()) +
               " and bdCODCONVREF = " + std::to_string(r.FN("BDCODCONVREF").AsInteger()) +
               " and BDCOMPETENCIA = " + std::to_string(r.FN("BDCOMPETENCIA").AsInteger()) +
               " and BDPERIODO = " + SqlLiteral(Variant(periodo));
    };
    // The total is updated on failure too: if 12 were counted before Executa throws, FApurados
    // still grows by 12 and the exception goes on to the caller. It adds up over successive runs
    // until Inicializa clears it.
    try {
        execucao.Executa();
    } catch (...) {
        FApurados += execucao.Apurados;
        throw;
    }
    FApurados += execucao.Apurados;
}

// Run with eaExecute because a delete returns no rows to open.
void TQRHF_EMP_TAPVALREFMGR::DeleteApuracao(int prCodEmp, int prCodCol, int prCompetencia, TTipoApuracao prTipo) {
    CommandText("Delete from QRHF_EMP_TAPVALREF" + WhereDeleteApuracao(prCodEmp, prCodCol, prCompetencia, prTipo),
                TExecuteAs::eaExecute);
}

void TQRHF_EMP_TAPVALREFMGR::DeleteApuracao(const std::string &prCodEmp, const std::string &prCodCol, int prCompetencia,
                                            TTipoApuracao prTipo) {
    CommandText("Delete from QRHF_EMP_TAPVALREF" + WhereDeleteApuracao(prCodEmp, prCodCol, prCompetencia, prTipo),
                TExecuteAs::eaExecute);
}

// The outer joins keep a voucher row even when its employee or agreement is not found, leaving the
// name or description null. The alias given to WhereConsultaApuracao must match the one in the
// "from".
std::string TQRHF_EMP_TAPVALREFMGR::GetSQL_Consulta(int prCodEmp, int prCodCol, int prCompetencia, bool prVazio) {
    return "Select ConvRefeicao.*, ColCon.bdNOMCOL, Conv.bdDESC from QRHF_EMP_TAPVALREF ConvRefeicao "
           "left outer join VW_QRH_EMP_TCOLCON_CAD ColCon on (ColCon.BDCODEMP = ConvRefeicao.BDCODEMP and "
           "ColCon.BDCODCOL = ConvRefeicao.BDCODCOL) "
           "left outer join VW_QRHF_BASE_TCONVREFEICAO_REF Conv on (Conv.BDCODCONVREF = ConvRefeicao.BDCODCONVREF) " +
           WhereConsultaApuracao("ConvRefeicao", prCodEmp, prCodCol, prCompetencia, prVazio) +
           " order by ConvRefeicao.BDCODEMP, ConvRefeicao.BDCODCOL, ConvRefeicao.BDCOMPETENCIA, "
           "ConvRefeicao.BDCODCONVREF";
}

void TQRHF_EMP_TAPVALREFMGR::Select_Consulta(int prCodEmp, int prCodCol, int prCompetencia) {
    SetCompentencia(prCompetencia);
    CommandText(GetSQL_Consulta(prCodEmp, prCodCol, prCompetencia, false));
}

void TQRHF_EMP_TAPVALREFMGR::GetRelatorioValeRefeicao(const std::string &prCodEmp, const std::string &prColaborador,
                                                      int prCompetencia, int prNrVias, int prOrdem) {
    GetRelatorioValeRefeicao(prCodEmp, prColaborador, PrimeiroDiaMes(prCompetencia), UltimoDiaMes(prCompetencia),
                             prNrVias, prOrdem);
}

void TQRHF_EMP_TAPVALREFMGR::GetRelatorioValeRefeicao(const std::string &prCodEmp, const std::string &prColaborador,
                                                      TDateTime prDataInicial, TDateTime prDataFinal, int prNrVias,
                                                      int prOrdem) {
    // The procedure takes each condition as a string argument, so it is first written over the
    // ValeRef alias and then quoted as an SQL literal.
    const auto condicao = [](const std::string &cond, const char *coluna) {
        return SqlLiteral(Variant(CondicaoCodigos(cond, coluna, "ValeRef")));
    };
    SetCompentencia(prDataFinal.Referencia());
    // Company always comes first. With prOrdem 1 employees follow by name and then code, and with
    // any other value by code alone. The copy number comes after the employee, so one employee's
    // copies stay together, each with its agreements in order.
    CommandText("select * from SP_APURADOS_VALREF(" + condicao(prCodEmp, "BDCODEMP") + "," +
                condicao(prColaborador, "BDCODCOL") + "," + std::to_string(prDataFinal.Referencia()) + "," +
                std::to_string(prNrVias) + "," + SqlLiteral(Variant(prDataInicial)) + "," +
                SqlLiteral(Variant(prDataFinal)) + ") " + "order by BDCODEMP" +
                (prOrdem == 1 ? ", BDNOMCOLUPPER, BDCODCOL " : ", BDCODCOL ") + ", BDNRVIA, BDCODCONVREF ");
}

} // namespace folha
