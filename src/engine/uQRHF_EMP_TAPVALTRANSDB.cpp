// The transport vouchers' manager: the month's count over the run's contracts, the deletion by filter, the
// payroll's reading of the month, the consultation and the report.
#include "engine/uQRHF_EMP_TAPVALTRANSDB.h"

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

// Counts the transport vouchers of a competence for a set of contracts, stores them by employee
// and route, and selects or deletes the stored rows. The caller first hands over the contracts;
// SetApuracaoValeTransporte then loads the auxiliary managers, lends them to a parser and gives an
// execution object the callbacks that open the writer, compute a row and delete earlier ones. The
// auxiliaries stay in the members from one count to the next, until DestroyDAOAuxApValeTrans or
// Inicializa drops them.
TQRHF_EMP_TAPVALTRANSMGR::~TQRHF_EMP_TAPVALTRANSMGR() = default;

// Clears the run's pointers and the stored-row count as well as the auxiliaries, so the contracts,
// the progress form and the inconsistency list have to be set after this call, not before it.
bool TQRHF_EMP_TAPVALTRANSMGR::Inicializa() {
    DestroyDAOAuxApValeTrans();
    FDAOColab_Contr = nullptr;
    FSProcesso = nullptr;
    FIncosistencia = nullptr;
    FApurados = 0;
    return TDAOFactory::Inicializa();
}

void TQRHF_EMP_TAPVALTRANSMGR::SelectApuracao(const std::string &prCodEmp, const std::string &prCodCol,
                                              int prCompetencia) {
    // The competence filter is always present, so the optional conditions below need only an
    // "and". They are spliced as they come and must be complete SQL conditions, such as "BDCODEMP
    // = 1".
    std::string sql = "select * from QRHF_EMP_TAPVALTRANS where BDCOMPETENCIA = " + std::to_string(prCompetencia);
    if (!Trim(prCodEmp).empty())
        sql += " and " + prCodEmp;
    if (!Trim(prCodCol).empty())
        sql += " and " + prCodCol;
    CommandText(sql + " order by BDCODEMP, BDCODCOL, BDCODITI");
}

void TQRHF_EMP_TAPVALTRANSMGR::SelectTemValeTrans(const std::string &prCodEmp, const std::string &prCodCol) {
    std::string sql =
        "select CALC.BDCODEMP, CALC.BDCODCOL, CALC.BDCALCVALTRANSCOL from VW_COLABORADORES_REF_ATUAL CALC ";
    // The employee condition is applied only together with a company one; without a company the
    // select covers every row of the view. Here the conditions pass through CondicaoCodigos, which
    // ties them to the alias CALC.
    if (!Trim(prCodEmp).empty()) {
        sql += " where " + CondicaoCodigos(prCodEmp, "BDCODEMP", "CALC");
        if (!Trim(prCodCol).empty())
            sql += " and " + CondicaoCodigos(prCodCol, "BDCODCOL", "CALC");
    }
    CommandText(sql);
}

void TQRHF_EMP_TAPVALTRANSMGR::CriaDAOAuxApValeTrans(TComponent *, const std::string &prCodEmp,
                                                     const std::string &prColaborador, int prCompetencia) {
    // Each employee's voucher period follows his company's closing day; the leaves, vacations and absences
    // are loaded for every period a closing day can give (from the previous month's first day on).
    TAuxiliaresVales{FEmpCalc, FDAOFeriados, FDAOQHDias, FDAOFaltas, FDAOFerias, FDAOSit}.Carrega(
        prCodEmp, prColaborador, prCompetencia, PrimeiroDiaMes(IncReferencia(prCompetencia, -1)),
        UltimoDiaMes(prCompetencia));
    // The routes are loaded once and then kept: a later call with other employees or another
    // competence still finds the first rows, unless DestroyDAOAuxApValeTrans runs in between.
    if (!FDAOItinerarios) {
        FDAOItinerarios.reset(TItiColMGR::CreateMgr(nullptr, false));
        FDAOItinerarios->Select_Calculo(CondicaoCodigos(prCodEmp, "BDCODEMP"),
                                        CondicaoCodigos(prColaborador, "BDCODCOL"), prCompetencia);
    }
}

void TQRHF_EMP_TAPVALTRANSMGR::DestroyDAOAuxApValeTrans() {
    TAuxiliaresVales{FEmpCalc, FDAOFeriados, FDAOQHDias, FDAOFaltas, FDAOFerias, FDAOSit}.Libera();
    FDAOItinerarios.reset();
}

// The two last flags are unnamed and have no effect here. The contracts come from FDAOColab_Contr,
// while the two text conditions only limit what the auxiliaries load, so both must cover the same
// employees.
void TQRHF_EMP_TAPVALTRANSMGR::SetApuracaoValeTransporte(TComponent *prOwner, const std::string &prCodEmp,
                                                         const std::string &prColaborador, int prCompetencia, bool,
                                                         bool) {
    // Checked before anything is loaded, so a call without SetDAOColaboradores fails with no
    // auxiliaries created and no rows touched.
    if (!FDAOColab_Contr)
        throw EDadosInvalidos("Apuração de vale transporte sem os colaboradores da apuração.");
    CriaDAOAuxApValeTrans(prOwner, prCodEmp, prColaborador, prCompetencia);
    TParserApuracaoVales parser(nullptr);
    parser.SetReferencia(prCompetencia);
    TAuxiliaresVales{FEmpCalc, FDAOFeriados, FDAOQHDias, FDAOFaltas, FDAOFerias, FDAOSit}.Entrega(parser,
                                                                                                  FDAOColab_Contr);
    // The parser gets a bare pointer; the manager keeps the ownership, so the routes must not be
    // released while the parser is in use.
    parser.FDAOItinerarios = FDAOItinerarios.get();

    TExecucaoApuracao execucao;
    execucao.Contratos = FDAOColab_Contr;
    execucao.Empresas = FEmpCalc.get();
    execucao.Inconsistencias = FIncosistencia;
    execucao.Progresso = FSProcesso;
    execucao.Referencia = prCompetencia;
    execucao.Formulario = "frProcessoLancValeTransporte";
    execucao.TextoBloqueio = ", você não tem permissão para fazer apuração de vale transporte para esta competência. "
                             " Verifique o bloqueio da apuração de vale transporte.";
    execucao.TextoSemFechamento = ". Empresa sem o fechamento do vale transporte informado";
    // "first 0" brings the table's columns without any row, which gives the writer an empty set to
    // add the counted rows to.
    execucao.NovoGravador = [] {
        auto *g = CreateMgr(nullptr, false);
        g->CommandText("select first 0 * from QRHF_EMP_TAPVALTRANS");
        return static_cast<TDAOFactory *>(g);
    };
    // Captures the local parser by reference, so this callback is valid only while this method
    // runs; Executa must finish before it returns.
    execucao.Calcula = [&](TDAOFactory &r) { parser.SetApuracaoValeTransporte(r); };
    // Covers all the routes of one employee in the competence, whereas ApagaLinha below adds
    // BDCODITI and takes its whole key from the row it receives.
    execucao.ApagaMes = [prCompetencia](int e, int c) {
        return "delete from QRHF_EMP_TAPVALTRANS where BDCODEMP = " + std::to_string(e) +
               " and BDCODCOL = " + std::to_string(c) + " and BDCOMPETENCIA = " + std::to_string(prCompetencia);
    };
    execucao.ApagaLinha = [](TDAOFactory &r) {
        return "delete from QRHF_EMP_TAPVALTRANS where BDCODEMP = " + std::to_string(r.FN("BDCODEMP").AsInteger()) +
               " and BDCODCOL = " + std::to_string(r.FN("BDCODCOL").AsInteger()) +
               " and BDCODITI = " + std::to_string(r.FN("BDCODITI").AsInteger()) +
               " and BDCOMPETENCIA = " + std::to_string(r.FN("BDCOMPETENCIA").AsInteger());
    };
    // Executa may fail after some rows were stored. Their number is added to FApurados on both
    // paths, and the exception goes on to the caller unchanged.
    try {
        execucao.Executa();
    } catch (...) {
        FApurados += execucao.Apurados;
        throw;
    }
    FApurados += execucao.Apurados;
}

void TQRHF_EMP_TAPVALTRANSMGR::DeleteApuracao(int prCodEmp, int prCodCol, int prCompetencia, TTipoApuracao prTipo) {
    CommandText("Delete from QRHF_EMP_TAPVALTRANS" + WhereDeleteApuracao(prCodEmp, prCodCol, prCompetencia, prTipo),
                TExecuteAs::eaExecute);
}

// Differs from the overload above only in the types of the filter, which choose the matching
// WhereDeleteApuracao; eaExecute runs the statement as a command, with no rows to open.
void TQRHF_EMP_TAPVALTRANSMGR::DeleteApuracao(const std::string &prCodEmp, const std::string &prCodCol,
                                              int prCompetencia, TTipoApuracao prTipo) {
    CommandText("Delete from QRHF_EMP_TAPVALTRANS" + WhereDeleteApuracao(prCodEmp, prCodCol, prCompetencia, prTipo),
                TExecuteAs::eaExecute);
}

// The outer joins keep a voucher row even when its employee or route has no match, with the name
// or description null. The filter is given the alias ValeTrans because the joined tables repeat
// the code columns.
std::string TQRHF_EMP_TAPVALTRANSMGR::GetSQL_Consulta(int prCodEmp, int prCodCol, int prCompetencia, bool prVazio) {
    return "Select ValeTrans.*, ColCon.bdNOMCOL, Iti.bdDESCITI from QRHF_EMP_TAPVALTRANS ValeTrans "
           "left outer join VW_QRH_EMP_TCOLCON_CAD ColCon on (ColCon.BDCODEMP = ValeTrans.BDCODEMP and "
           "ColCon.BDCODCOL = ValeTrans.BDCODCOL) "
           "left outer join QRHF_BASE_TITINERARIOS Iti on (Iti.BDCODITI = ValeTrans.BDCODITI) " +
           WhereConsultaApuracao("ValeTrans", prCodEmp, prCodCol, prCompetencia, prVazio) +
           " order by ValeTrans.BDCODEMP, ValeTrans.BDCODCOL, ValeTrans.BDCOMPETENCIA, ValeTrans.BDCODITI";
}

// Passes prVazio as false, so a call without a company is not turned into an empty result.
void TQRHF_EMP_TAPVALTRANSMGR::Select_Consulta(int prCodEmp, int prCodCol, int prCompetencia) {
    SetCompentencia(prCompetencia);
    CommandText(GetSQL_Consulta(prCodEmp, prCodCol, prCompetencia, false));
}

void TQRHF_EMP_TAPVALTRANSMGR::GetRelatorioValeTransporte(const std::string &prCodEmp, const std::string &prColaborador,
                                                          int prCompetencia, int prNrVias, int prOrdem) {
    // The procedure receives each condition as text, not as part of the statement: a condition
    // becomes a quoted SQL literal, and an empty one becomes the bare word null.
    const auto condicao = [](const std::string &cond, const char *coluna) {
        const std::string c = CondicaoCodigos(cond, coluna, "ValeTrans");
        return c.empty() ? std::string("null") : SqlLiteral(Variant(c));
    };
    SetCompentencia(prCompetencia);
    // With prOrdem 1 the name comes before the code, and the code then separates employees of the
    // same name; any other value orders by code alone. Copy precedes route, so with prNrVias 2 all
    // the routes of an employee's first copy come before those of the second.
    CommandText("select * from SP_APURADOS_VALTRANS(" + condicao(prCodEmp, "BDCODEMP") + "," +
                condicao(prColaborador, "BDCODCOL") + "," + std::to_string(prCompetencia) + "," +
                std::to_string(prNrVias) + ") " + "order by BDCODEMP" +
                (prOrdem == 1 ? ", BDNOMCOLUPPER, BDCODCOL " : ", BDCODCOL ") + ", BDNRVIA, BDCODITI ");
}

} // namespace folha
