/*
 * Calculates or deletes the normal payroll of all employees the screen's filters select. For a
 * calculation, Processo takes one row at a time and gathers employee codes in FPendentes;
 * CalculaPendentes hands them to the host's executor whenever the company changes, and FimProcesso
 * does so for the last company. The results of all batches add up in FResultado. Both the batching
 * and the deletion count rely on GetSqlProcesso ordering its rows by company and employee.
 */
#include "screens/calculo/uCalculoGeralFolhaNormal.h"

#include "payroll/uTiposDeFolha.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <map>

namespace folha {

namespace {
std::string S(int n) { return std::to_string(n); }
} // namespace

TExecutorCalculoGeral &ExecutorCalculoGeral() {
    // Holds an empty function until the host assigns one, which is why PodeIniciarProcesso tests
    // it before a run.
    static TExecutorCalculoGeral executor;
    return executor;
}

TfrCalculoGeralFolhaNormal::TfrCalculoGeralFolhaNormal(TComponent *prOwner) : TfrPadraoCalculo_Geral(prOwner) {
    Caption = "Cálculo geral - folha normal";
    spAviso.Visible = true;
}

std::string TfrCalculoGeralFolhaNormal::GetSqlProcesso() {
    const int ref = Referencia();
    // For 202402 these are 01/02/2024 and 29/02/2024. A contract terminated on 31/01 is left out,
    // while one terminated on 10/02 is still calculated.
    const TDateTime primeiro = TDateTime::EncodeDate(ref / 100, ref % 100, 1);
    const TDateTime ultimo = TDateTime::EncodeDate(ref / 100, ref % 100, DaysInMonth(ref / 100, ref % 100));
    const std::string filtros = CondicaoFiltrosFolha("C.");
    // The contracts in force in the month: admitted by its end and not terminated before it began.
    return "select C.BDCODEMP, C.BDCODCOL, cast(" + SqlLiteral(Variant(TDateTime::Today())) +
           " as date) BDDATACALC from QRH_EMP_TCOLCON C where C.BDDATAADMCOL <= " + SqlLiteral(Variant(ultimo)) +
           " and not exists (select 1 from QRH_EMP_TRESCISAO R where R.BDCODEMP = C.BDCODEMP and R.BDCODCOL = "
           "C.BDCODCOL and R.BDDATARESCISAO < " +
           SqlLiteral(Variant(primeiro)) + ")" + (filtros.empty() ? "" : " and " + filtros) +
           " order by C.BDCODEMP, C.BDCODCOL";
}

// True as soon as one stored item of the month, among the filtered employees, carries any of the
// three marks; a null mark counts as FALSE.
bool TfrCalculoGeralFolhaNormal::TemVerbasCongeladas() {
    const std::string filtros = CondicaoFiltrosFolha("C.");
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 V.BDCODVER from QRHF_EMP_TVERBAFN V join QRH_EMP_TCOLCON C on (C.BDCODEMP = "
                   "V.BDCODEMP and C.BDCODCOL = V.BDCODCOL) where V.BDREFFN = " +
                   S(Referencia()) +
                   " and (upper(coalesce(V.BDIGNREFAVFN, 'FALSE')) = 'TRUE' or upper(coalesce(V.BDIGNREFVFN, "
                   "'FALSE')) = 'TRUE' or upper(coalesce(V.BDIGNVALVFN, 'FALSE')) = 'TRUE')" +
                   (filtros.empty() ? "" : " and " + filtros));
    return !q->Eof();
}

bool TfrCalculoGeralFolhaNormal::PodeIniciarProcesso() {
    // Tested first because GetSqlProcesso builds dates out of the reference and a zero has no
    // month.
    if (!Referencia()) {
        DlgInfOk("Informe a referência do cálculo (MM/AAAA).");
        Foco = edREFERENCIA.Name;
        return false;
    }
    if (!ExecutorCalculoGeral()) {
        DlgErrOk("O cálculo geral não está disponível neste programa.");
        return false;
    }
    return TfrPadraoCalculo_Geral::PodeIniciarProcesso();
}

void TfrCalculoGeralFolhaNormal::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    // Clears what an earlier run on the same screen left, so that its employees are not counted or
    // calculated again.
    FResultado = {};
    FPendentes.clear();
    FEmpresaPendente = 0;
    FFeitosAntes = 0;
}

void TfrCalculoGeralFolhaNormal::Processo() {
    // The rows' warnings run here; the employees are calculated a company at a time, and the progress
    // counts those calculated, not the rows looked at.
    const int posicao = FStatusProcesso ? FStatusProcesso->PosicaoPrincipal() : 0;
    TfrPadraoCalculo_Geral::Processo();
    if (FStatusProcesso)
        FStatusProcesso->SetPosicaoPrincipal(posicao);
    const int emp = FDados->FN("BDCODEMP").AsInteger();
    // The batch must run before FEmpresaPendente is overwritten, because CalculaPendentes takes
    // the company from it. With rows 1/10, 1/11 and 2/5, the third row calculates 10 and 11 of
    // company 1, and employee 5 waits.
    if (emp != FEmpresaPendente && !FPendentes.empty())
        CalculaPendentes();
    FEmpresaPendente = emp;
    FPendentes.push_back(FDados->FN("BDCODCOL").AsInteger());
}

void TfrCalculoGeralFolhaNormal::FimProcesso() {
    // No further row follows the last company to trigger its batch, so it is calculated here,
    // unless the run failed or was cancelled. In those cases the gathered codes are dropped.
    if (!FPendentes.empty() && !FFalhou && !fCancelaProcesso())
        CalculaPendentes();
    FPendentes.clear();
    if (FResultado.cancelado || FClickCancel)
        Inconsistencia.Add_Informativo("Cálculo cancelado: " + S(int(FResultado.calculados.size())) +
                                       " colaboradores calculados e gravados antes do cancelamento.");
    TfrPadraoCalculo_Geral::FimProcesso();
}

void TfrCalculoGeralFolhaNormal::CalculaPendentes() {
    TPedidoCalculoGeral pedido;
    pedido.empresa = FEmpresaPendente;
    pedido.referencia = Referencia();
    // A moved-from vector has no guaranteed content, so it is cleared explicitly before new codes
    // are gathered.
    pedido.colaboradores = std::move(FPendentes);
    FPendentes.clear();
    const int total = FStatusProcesso ? FStatusProcesso->MaximoPrincipal() : 0;
    // The executor counts within one company, so the employees of earlier batches are added: 40
    // done before and 7 now show as 47. Its false answer is how a cancel on the screen reaches the
    // executor.
    auto andamento = [this, total](int feitos, int) {
        if (FStatusProcesso) {
            FStatusProcesso->SetLabelSecundario("Empresa " + S(FEmpresaPendente) + ": " + S(FFeitosAntes + feitos) +
                                                " de " + S(total) + " colaboradores");
            FStatusProcesso->SetPosicaoPrincipal(FFeitosAntes + feitos);
        }
        return !fCancelaProcesso();
    };
    TResultadoCalculoGeral r = ExecutorCalculoGeral()(pedido, andamento, Inconsistencia);
    auto junta = [](std::vector<int> &a, const std::vector<int> &b) { a.insert(a.end(), b.begin(), b.end()); };
    junta(FResultado.calculados, r.calculados);
    junta(FResultado.recusados, r.recusados);
    junta(FResultado.semValores, r.semValores);
    // Counts everyone in the request, refused employees and those without values included, so that
    // the next batch starts at the right place on the bar.
    FFeitosAntes += static_cast<int>(pedido.colaboradores.size());
    // Raising FClickCancel as well makes a stop reported by the executor count as a cancel by the
    // user.
    if (r.cancelado) {
        FResultado.cancelado = true;
        FClickCancel = true;
    }
}

// Works in two passes: every company is checked first, and only then is anything deleted. A
// refusal for one company therefore leaves the others untouched too.
void TfrCalculoGeralFolhaNormal::Processo_Excluir() {
    const int ref = Referencia();
    if (!ref) {
        DlgInfOk("Informe a referência do cálculo (MM/AAAA).");
        return;
    }
    const TTipoDeFolha &tipo = *TipoDeFolha("normal");
    std::map<int, std::vector<int>> porEmpresa;
    FDados->CommandText(GetSqlProcesso());
    // A company gets its entry with its first employee, so no list is empty, and the query's order
    // keeps the codes ascending.
    for (FDados->First(); !FDados->Eof(); FDados->Next())
        porEmpresa[FDados->FN("BDCODEMP").AsInteger()].push_back(FDados->FN("BDCODCOL").AsInteger());
    int gravados = 0;
    for (const auto &[emp, cols] : porEmpresa) {
        // A locked month is not deleted, as it is not calculated.
        if (const std::string m = VerificaBloqueioReferencia(emp); !m.empty()) {
            DlgInfOk(m);
            return;
        }
        if (const std::string m = tipo.VerificaExclusao(emp, cols, ref); !m.empty()) {
            DlgWarOk(m);
            return;
        }
        // The stored employees are asked for by first and last code, so codes outside the
        // selection are filtered out. With 3, 7 and 9 selected and 3, 5 and 9 stored, 2 are
        // counted. The count has to be taken before the deletion.
        for (int c : tipo.Gravados(emp, ref, cols.front(), cols.back()))
            gravados += std::binary_search(cols.begin(), cols.end(), c) ? 1 : 0;
    }
    TConexao &c = *ConexaoAtual();
    // One transaction covers all companies: a failure in any of them undoes the whole deletion,
    // and the error goes on to the caller.
    c.StartTransaction();
    try {
        for (const auto &[emp, cols] : porEmpresa)
            tipo.Exclui(emp, cols, ref);
        c.Commit();
    } catch (...) {
        c.Rollback();
        throw;
    }
    DlgInfOk("Cálculos excluídos: " + S(gravados) + " colaboradores.");
}

} // namespace folha
