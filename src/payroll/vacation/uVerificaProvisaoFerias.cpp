/*
 * Checks the stored vacation provision of a month per acquisition period: the balances must carry
 * over from the month before, and the month's own lines must add up to its closing balance.
 * Verifica reads a whole selection and VerificaGrupo reads up to 100 employees at once; both fill
 * the same structures and leave the judging to Confere, which touches the database only through
 * the callback it is given. Confere resets the opening sums and the first-step mark on entry, so
 * callers that run it repeatedly use or add up these values after each run. A separate path sums
 * the provision lines into debits and credits and reports them.
 */
#include "payroll/vacation/uVerificaProvisaoFerias.h"

#include "engine/uProporcionalidadeVerba.h"
#include "foundation/uString_JOV.h"
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "payroll/vacation/uProvisaoPorPaginas.h"
#include "payroll/vacation/uSelecaoProvisao.h"
#include "payroll/vacation/uVerificaProvisao.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace folha {

using TValores = TVerificaProvisaoFerias::TValores;
//! An acquisition period of an employee: company, employee, first day.
using TPeriodoPFer = std::tuple<int, int, TDateTime>;

//! A stored line as the checks read it: its key and its eight amounts.
struct TLinhaVerificaPFer {
    int ref = 0, tipo = 0;
    // The key of both steps. Periods match when company, employee and first day are all equal, so
    // a start date that moved by one day counts as another period.
    TPeriodoPFer periodo;
    TValores v{};
};

//! What the checks read of a group of employees besides the lines they go through.
struct TLidosVerificaPFer {
    provisao::TColaboradores rescisaoAnt, rescisao; //!< dismissed without calculation: last month, this month
    // Filled with emplace: if a period comes twice, the first row read stays and the later one is
    // ignored.
    std::map<TPeriodoPFer, TValores> atual;         //!< this month's opening balance per period
    std::set<TPeriodoPFer> gravados;                //!< the periods stored this month
};

namespace {

using TLinhaPFer = TLinhaVerificaPFer;

//! The rows left on the manager, amounts in the order of the checks (the table keeps them as floating
//! point: brought back to four decimals).
std::vector<TLinhaPFer> LinhasPFer(TProvisaoFeriasMGR &m) {
    // Copies the rows out, so the manager can take its next command. A command whose rows are read
    // here has to return the key columns and all eight amounts.
    std::vector<TLinhaPFer> r;
    for (m.First(); !m.Eof(); m.Next()) {
        TLinhaPFer l;
        l.ref = m.GetREFPFER();
        l.tipo = m.GetLINHAPFER();
        l.periodo = {m.GetCODEMP(), m.GetCODCOL(), m.GetINIPERAQUISPFER()};
        // This order is the index used for Valores and ValoresContabilizacao, so a change here has
        // to be made there too. Index 0, the vacation amount, is also the one whose opening sums
        // decide the final confirmation.
        const double v[] = {m.GetFERIASPFER(),   m.GetUMTERCOPFER(),   m.GetFGTSPFER(),   m.GetINSSPFER(),
                            m.GetRATAPOPFER(),   m.GetTERCFPASPFER(),  m.GetCNAERATPFER(), m.GetPISPFER()};
        for (size_t i = 0; i < l.v.size(); ++i)
            l.v[i] = Currency::FromDouble(v[i]);
        r.push_back(l);
    }
    return r;
}

std::string DataPFer(TDateTime d) { return FormatDateTime("dd/mm/yyyy", d); }

//! " and <company condition>[ and <employee condition>]": the employee condition counts only together
//! with the company's.
std::string CondicoesPFer(const std::string &prEmpresa, const std::string &prColaborador) {
    // With an empty company the employee condition is dropped as well, and the query built on it
    // reads the month for all companies.
    if (prEmpresa.empty())
        return "";
    return " and " + prEmpresa + (prColaborador.empty() ? "" : " and " + prColaborador);
}

//! The detail lines of a finding about one amount of a period.
TCategoriaInconsistencia DetalhesPFer(const TPeriodoPFer &p, const std::string &prMotivo) {
    return {"Empresa " + std::to_string(std::get<0>(p)), provisao::TextoColaborador(std::get<1>(p)),
            "Período aquisitivo " + DataPFer(std::get<2>(p)), prMotivo};
}

//! Any of the eight amounts is not zero.
bool ExisteSaldo(const TValores &v) {
    // Negative amounts count too: 5 and -5 make a balance here, although their sum is zero.
    for (const Currency &c : v)
        if (!c.IsZero())
            return true;
    return false;
}

//! The provision also selects an employee dismissed before the month while last month's provision left him
//! a balance (the same view as its contract selection).
bool TinhaSaldoNoMesAnterior(int prEmp, int prCol, int prRef) {
    // Costs one query per employee. VerificaGrupo reads the same view once for its whole group
    // instead.
    TSQLMGR::Emprestimo q;
    q->CommandText("select count(*) N from VW_QRHF_PROVFER_COMSALDO S where S.EMPRESA = ? and S.COLABORADOR = ? and "
                   "S.REFERENCIA = ?",
                   {Variant(prEmp), Variant(prCol), Variant(IncReferencia(prRef, -1))});
    return q->FN("N").AsInteger() > 0;
}

} // namespace

void TVerificaProvisaoFerias::VerificaDiferencas(int prRef, const std::string &prEmpresa,
                                                 const std::string &prColaborador) {
    // Findings from an earlier run would otherwise count as errors of this one and hold the
    // confirmation back.
    if (FInconsistencias)
        FInconsistencias->Clear();
    Verifica(prRef, prEmpresa, prColaborador, false);
    // Informative entries do not prevent the confirmation; errors do, and so does a difference
    // between the two sums of the first amount.
    if (FSaldoInicialAnterior[0] == FSaldoInicialAtual[0] && (!FInconsistencias || FInconsistencias->CountErros() == 0))
        DlgInfOk("Nenhuma inconsistência encontrada!");
}

void TVerificaProvisaoFerias::VerificaDiferencas2(int prEmp, int prCol, int prRef) {
    // A batch of one, so a single employee goes through the same reading and gets the same
    // messages as in a batch. The entries are company, employee and month, in that order.
    const std::array<int, 3> um{prEmp, prCol, prRef};
    VerificaLote({&um, 1});
}

void TVerificaProvisaoFerias::VerificaLote(std::span<const std::array<int, 3>> prGravados) {
    // Groups of consecutive employees of one company and month, of at most 100 codes, which keeps the
    // conditions well inside what the balance procedure takes.
    constexpr size_t grupo = 100;
    for (size_t i = 0; i < prGravados.size();) {
        const int emp = prGravados[i][0], ref = prGravados[i][2];
        std::vector<int> cols;
        // Stops at 100 codes or when the company or month changes: 250 employees of one company
        // and month give 100, 100 and 50. The first entry always matches its own company and
        // month, so each turn takes at least one and the outer loop moves on. Entries that are not
        // neighbours are not brought together, which keeps the order of the findings.
        for (; i < prGravados.size() && cols.size() < grupo && prGravados[i][0] == emp && prGravados[i][2] == ref; ++i)
            cols.push_back(prGravados[i][1]);
        VerificaGrupo(emp, cols, ref);
    }
}

// Reads everything for the group first and then judges the employees one by one from memory. The
// number of reads therefore does not grow with the number of employees, as long as
// FColaboradorNoCalculo does not read by itself.
void TVerificaProvisaoFerias::VerificaGrupo(int prEmp, const std::vector<int> &prCols, int prRef) {
    const int wRefAnt = IncReferencia(prRef, -1);
    // The sorted copy without repeats serves the SQL conditions. prCols itself stays as it came,
    // because the findings follow its order.
    std::vector<int> codigos = prCols;
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    const std::string condEmp = "BDCODEMP = " + std::to_string(prEmp),
                      condCol = CondicaoDosCodigos(codigos, "BDCODCOL");
    const std::vector<Variant> chave{Variant(prEmp)};

    TLidosVerificaPFer lidos;
    lidos.rescisaoAnt = provisao::DemitidosSemCalculo(FOwner, wRefAnt, condEmp, condCol);
    lidos.rescisao = provisao::DemitidosSemCalculo(FOwner, prRef, condEmp, condCol);
    std::unique_ptr<TProvisaoFeriasMGR> m(TProvisaoFeriasMGR::CreateMgr(FOwner));
    m->Select_SaldoProvisoes(condEmp, condCol, prRef, 3, true);
    for (const TLinhaPFer &l : LinhasPFer(*m))
        lidos.atual.emplace(l.periodo, l.v);
    // Of the months before, the first step compares only last month's balance lines. The group's rows are
    // found by company and employee ("+ 0" keeps the month off the index by company and month, which would
    // read the month of every employee of the company for each group).
    const std::string colunas = "select BDCODEMP, BDCODCOL, BDINIPERAQUISPFER, BDLINHAPFER, BDREFPFER, BDFERIASPFER, "
                                "BDUMTERCOPFER, BDFGTSPFER, BDINSSPFER, BDTERCFPASPFER, BDCNAERATPFER, BDRATAPOPFER, "
                                "BDPISPFER from QRHF_EMP_TPROVISAOFERIAS where BDREFPFER + 0 = ? and BDCODEMP = ? and ";
    // The order matters beyond looks: the ranges below need the rows of an employee together, and
    // Confere needs the rows of a period together.
    const std::string ordem = " order by BDCODEMP, BDCODCOL, BDINIPERAQUISPFER, BDREFPFER, BDLINHAPFER, BDPLANOCC, "
                              "BDORDEMCCPFER";
    // Asks for type 3 lines of last month alone, so the filter at the start of Confere lets all of
    // these rows through.
    m->CommandText(colunas + "BDLINHAPFER = 3 and " + condCol + ordem, {Variant(wRefAnt), Variant(prEmp)});
    const std::vector<TLinhaPFer> ant = LinhasPFer(*m);
    m->CommandText(colunas + condCol + ordem, {Variant(prRef), Variant(prEmp)});
    const std::vector<TLinhaPFer> mes = LinhasPFer(*m);
    m.reset();
    // Any line type makes a period count as stored this month.
    for (const TLinhaPFer &l : mes)
        lidos.gravados.insert(l.periodo);

    // Whether an employee is in the calculation, read for the whole group at its first question.
    std::optional<std::set<int>> noCalculo, comSaldo;
    // Runs a query and collects its COL column as a set of employee codes.
    const auto le = [&](const std::string &prSql, const std::vector<Variant> &prValores) {
        std::set<int> r;
        TSQLMGR::Emprestimo q;
        q->CommandText(prSql, prValores);
        for (q->First(); !q->Eof(); q->Next())
            r.insert(q->FN("COL").AsInteger());
        return r;
    };
    // Tells whether an employee belongs to the month's calculation. The callback decides alone
    // when it is set; otherwise a contract without an earlier termination is enough, and failing
    // that a balance left last month. The company is not compared with the cached sets, because
    // the group has just one.
    const auto colaboradorNoCalculo = [&](int e, int c) {
        if (FColaboradorNoCalculo)
            return FColaboradorNoCalculo(e, c);
        // A termination in the month itself does not exclude: for 202405 one of 202405 still
        // counts as in the calculation, one of 202404 does not.
        if (!noCalculo)
            noCalculo = le("select C.BDCODCOL COL from QRH_EMP_TCOLCON C where C.BDCODEMP = ? and " +
                               CondicaoDosCodigos(codigos, "C.BDCODCOL") +
                               " and not exists (select 1 from QRH_EMP_TRESCISAO R where R.BDCODEMP = C.BDCODEMP "
                               "and R.BDCODCOL = C.BDCODCOL and R.BDREFRESCISAO < ?)",
                           {Variant(prEmp), Variant(prRef)});
        if (noCalculo->count(c))
            return true;
        // Read when the first employee fails the contract test, so a group in which all pass saves
        // this query.
        if (!comSaldo)
            comSaldo = le("select distinct S.COLABORADOR COL from VW_QRHF_PROVFER_COMSALDO S where S.EMPRESA = ? and " +
                              CondicaoDosCodigos(codigos, "S.COLABORADOR") + " and S.REFERENCIA = ?",
                          {Variant(prEmp), Variant(wRefAnt)});
        return comSaldo->count(c) > 0;
    };

    // Each employee's rows, in the order read.
    std::map<int, std::pair<size_t, size_t>> faixaAnt, faixaMes;
    const auto faixas = [](const std::vector<TLinhaPFer> &prLinhas,
                           std::map<int, std::pair<size_t, size_t>> &prFaixas) {
        for (size_t i = 0; i < prLinhas.size(); ++i) {
            // The first row of an employee fixes the start and each further row moves the end,
            // which is one past the last: rows 0 to 2 give the pair 0, 3. This holds because the
            // rows are sorted by employee.
            const auto [it, novo] = prFaixas.try_emplace(std::get<1>(prLinhas[i].periodo), i, i);
            it->second.second = i + 1;
        }
    };
    faixas(ant, faixaAnt);
    faixas(mes, faixaMes);
    const auto doColaborador = [](const std::vector<TLinhaPFer> &prLinhas,
                                  const std::map<int, std::pair<size_t, size_t>> &prFaixas, int prCol) {
        // An employee without rows gets an empty span, which Confere passes over without a
        // finding. The spans point into ant and mes, which must stay unchanged while the loop
        // below runs.
        const auto it = prFaixas.find(prCol);
        return it == prFaixas.end() ? std::span<const TLinhaPFer>()
                                    : std::span<const TLinhaPFer>(prLinhas).subspan(
                                          it->second.first, it->second.second - it->second.first);
    };
    // Goes by the list as given, so an employee listed twice is checked and reported twice.
    for (int col : prCols) {
        Confere(lidos, doColaborador(ant, faixaAnt, col), doColaborador(mes, faixaMes, col), prRef, true,
                colaboradorNoCalculo);
        // Confere has just reset and filled the sums, so they belong to this employee alone. The
        // entry comes on top of those for his periods and looks at the first amount only.
        if (FInconsistencias && FSaldoInicialAnterior[0] != FSaldoInicialAtual[0])
            FInconsistencias->Add_Erro("Saldo Inicial" + proporcionalidade::CurrToStr(FSaldoInicialAnterior[0]) +
                                       " = " + proporcionalidade::CurrToStr(FSaldoInicialAtual[0]));
    }
}

// The reading for a selection of any size. Each result is copied before the next command on the
// same manager, and the manager is released before the comparison starts.
void TVerificaProvisaoFerias::Verifica(int prRef, const std::string &prEmp, const std::string &prCol,
                                       bool prEmpregado) {
    const int wRefAnt = IncReferencia(prRef, -1);
    std::unique_ptr<TProvisaoFeriasMGR> m(TProvisaoFeriasMGR::CreateMgr(FOwner));
    // Last month's closing balances (every line of the months before, of which the balance lines are
    // taken), this month's opening balances per period, the periods stored this month and its lines.
    TLidosVerificaPFer lidos;
    lidos.rescisaoAnt = provisao::DemitidosSemCalculo(FOwner, wRefAnt, prEmp, prCol);
    m->Select_SaldoProvisoes(prEmp, prCol, prRef, -1, false);
    const std::vector<TLinhaPFer> wDaoAnt = LinhasPFer(*m);
    m->Select_SaldoProvisoes(prEmp, prCol, prRef, 3, true);
    for (const TLinhaPFer &l : LinhasPFer(*m))
        lidos.atual.emplace(l.periodo, l.v);
    // Read from the table itself rather than through the balance procedure, since the question is
    // whether the period has a row stored for this month.
    m->CommandText("select * from QRHF_EMP_TPROVISAOFERIAS where BDREFPFER = " + std::to_string(prRef) +
                   CondicoesPFer(prEmp, prCol) + " order by bdcodemp, bdcodcol, BDINIPERAQUISPFER");
    for (const TLinhaPFer &l : LinhasPFer(*m))
        lidos.gravados.insert(l.periodo);
    lidos.rescisao = provisao::DemitidosSemCalculo(FOwner, prRef, prEmp, prCol);
    m->Select_SaldoProvisoes(prEmp, prCol, prRef, -1, true);
    const std::vector<TLinhaPFer> wDaoMes = LinhasPFer(*m);
    m.reset();
    Confere(lidos, wDaoAnt, wDaoMes, prRef, prEmpregado, [&](int e, int c) {
        if (FColaboradorNoCalculo)
            return FColaboradorNoCalculo(e, c);
        // The second query runs only for an employee the first test did not accept.
        return provisao::ColaboradorNoCalculo(e, c, prRef) || TinhaSaldoNoMesAnterior(e, c, prRef);
    });
}

// Judges the rows it is handed. In wDaoMes the rows of one period must be neighbours, while the
// order of wDaoAnt affects only the order of the findings. prEmpregado chooses the form of the
// difference entries in the first step and has no effect on the second.
void TVerificaProvisaoFerias::Confere(const TLidosVerificaPFer &prLidos, std::span<const TLinhaPFer> wDaoAnt,
                                      std::span<const TLinhaPFer> wDaoMes, int prRef, bool prEmpregado,
                                      const std::function<bool(int, int)> &noCalculo) {
    const int wRefAnt = IncReferencia(prRef, -1);
    const auto erro = [&](const std::string &t, TCategoriaInconsistencia d = {}) {
        if (FInconsistencias)
            FInconsistencias->Add_Erro(t, std::move(d));
    };
    const auto progresso = [&](size_t maximo) {
        if (FbarraStatus) {
            FbarraStatus->SetMaximoSecundario(static_cast<int>(maximo));
            FbarraStatus->SetPosicaoSecundario(0);
        }
    };
    const auto avanca = [&](size_t posicao) {
        if (FbarraStatus)
            FbarraStatus->SetPosicaoSecundario(static_cast<int>(posicao));
    };
    const std::map<TPeriodoPFer, TValores> &wDaoAtual = prLidos.atual;
    const std::set<TPeriodoPFer> &wDaoGravados = prLidos.gravados;

    // Both sums start at zero for each call and cover the periods found in both months.
    FSaldoInicialAnterior = {};
    FSaldoInicialAtual = {};

    // First step: last month's closing balance of each period is this month's opening balance. Only
    // last month's balances count: an older month's balance was carried by the months after it.
    const provisao::TColaboradores *wDaoRescisao = &prLidos.rescisaoAnt;
    progresso(wDaoAnt.size());
    size_t posicao = 0;
    for (const TLinhaPFer &a : wDaoAnt) {
        avanca(++posicao);
        // Verifica hands over the lines of all earlier months, so type and month are filtered
        // here.
        if (a.tipo != 3 || a.ref < wRefAnt)
            continue;
        const auto [emp, col, ini] = a.periodo;
        const auto n = wDaoAtual.find(a.periodo);
        if (n == wDaoAtual.end()) {
            // Without an opening balance this month there are three outcomes: an error when last
            // month left any amount, a notice when nothing was left and the employee is in last
            // month's dismissed set, and another error when nothing was left and he is not. The
            // period then skips the comparison and the sums.
            if (ExisteSaldo(a.v))
                erro(provisao::TextoColaborador(col) + "Período aquisitivo " + DataPFer(ini) +
                     " não encontrado na referencia atual!");
            else if (wDaoRescisao->count({emp, col})) {
                if (FInconsistencias)
                    FInconsistencias->Add_Informativo(provisao::TextoColaborador(col) + " Demitido no mês!",
                                                      TCategoriaInconsistencia{"Aviso"});
            } else
                erro(provisao::TextoColaborador(col) + " não encontrado para saldo!");
            continue;
        }
        // VerificaSaldos: amount by amount, with the opening totals.
        std::vector<size_t> diferencas;
        Currency soma;
        for (size_t i = 0; i < a.v.size(); ++i) {
            FSaldoInicialAnterior[i] += a.v[i];
            FSaldoInicialAtual[i] += n->second[i];
            if (a.v[i] != n->second[i])
                diferencas.push_back(i);
            soma += a.v[i];
        }
        // For a single employee the differing amounts are joined into one entry. For a selection
        // each amount gets its own entry, with company, employee and period as detail lines.
        if (prEmpregado && !diferencas.empty()) {
            std::string nomes;
            for (size_t i : diferencas)
                nomes += (nomes.empty() ? "" : ";") + std::string(Valores[i]);
            erro(provisao::TextoColaborador(col) + " Per.  " + DataPFer(ini) + " Diferença em: " + nomes +
                 " no saldo inicial!");
        } else
            for (size_t i : diferencas)
                erro(Valores[i], DetalhesPFer(a.periodo, "Existe diferença no saldo inicial"));
        // Tests the net sum of last month's eight amounts, so a period whose amounts cancel out or
        // are negative overall is not followed further. The period is looked up only when the
        // employee is in the calculation, so at most one of the two entries appears.
        if (soma > Currency()) {
            if (!noCalculo(emp, col))
                erro(provisao::TextoColaborador(col) + " não encontrado na referência atual!");
            else if (!wDaoGravados.count(a.periodo))
                erro(provisao::TextoColaborador(col) + " Período aquisitivo " + DataPFer(ini) +
                     " não encontrado na referência atual!");
        }
    }
    // The paged check returns this count for each page, as the border between the entries of the
    // two steps.
    FFimDoPrimeiroPasso = FInconsistencias ? FInconsistencias->Count() : 0;
    // The main bar moves on once per step, so twice for each call of Confere; in a group that is
    // twice per employee.
    if (FbarraStatus)
        FbarraStatus->AvancaPrincipal();

    // Second step: this month's closing balance of each period is its opening balance plus the month's
    // provision lines less its payment lines, and zero for an employee terminated in the month.
    wDaoRescisao = &prLidos.rescisao;

    // VerificaSaldoAtual: the finished period.
    const auto VerificaSaldoAtual = [&](const TPeriodoPFer &p, const TValores &recalculado, const TValores &gravado) {
        // Uses this month's dismissed set, to which the pointer was switched just before. The
        // comparison below runs as well, so one amount can be reported for both reasons.
        if (wDaoRescisao->count({std::get<0>(p), std::get<1>(p)}))
            for (size_t i = 0; i < gravado.size(); ++i)
                if (!gravado[i].IsZero())
                    erro(Valores[i],
                         DetalhesPFer(p, "Saldo mês atual deve ser zerado pois o colaborador está demitido"));
        for (size_t i = 0; i < gravado.size(); ++i)
            if (gravado[i] != recalculado[i])
                erro(Valores[i], DetalhesPFer(p, "Existe diferença no saldo final do mês atual"));
    };
    // CalculaSaldo: one line of the period into its sums. The opening balance enters through the
    // month's principal line when the period has one, else through its opening-balance line.
    const auto CalculaSaldo = [&](const TLinhaPFer &l, TValores &recalculado, TValores &gravado) {
        // Whether the period has an entry in this map decides between types 12 and 0, so the
        // opening amount cannot enter through both. Type 12 brings its own amounts; type 0 brings
        // those of the map, and its own are not used. With 300 in the map, a type 0 line, a type 4
        // line of 50 and a type 8 line of 80 give 300 + 50 - 80 = 270, which the type 3 lines must
        // match.
        const auto n = wDaoAtual.find(l.periodo);
        for (size_t i = 0; i < l.v.size(); ++i)
            switch (l.tipo) {
            case 12:
                if (n == wDaoAtual.end())
                    recalculado[i] += l.v[i];
                break;
            case 0:
                if (n != wDaoAtual.end())
                    recalculado[i] += n->second[i];
                break;
            case 4: case 5: case 6: case 7: case 14: recalculado[i] += l.v[i]; break;
            case 8: case 9: case 10: case 11: recalculado[i] -= l.v[i]; break;
            case 3: gravado[i] += l.v[i]; break;
            // Other line types belong to neither side. The break leaves the switch, not the loop
            // over the amounts.
            default: break;
            }
    };
    progresso(wDaoMes.size());
    posicao = 0;
    bool temGrupo = false;
    TPeriodoPFer grupo{};
    TValores recalculado{}, gravado{};
    // The sums are kept for one period at a time and judged when the next period begins.
    for (const TLinhaPFer &l : wDaoMes) {
        avanca(++posicao);
        if (l.ref < wRefAnt)
            continue;
        if (!temGrupo || l.periodo != grupo) {
            if (temGrupo)
                VerificaSaldoAtual(grupo, recalculado, gravado);
            recalculado = {};
            gravado = {};
            grupo = l.periodo;
            temGrupo = true;
        }
        CalculaSaldo(l, recalculado, gravado);
    }
    if (FbarraStatus)
        FbarraStatus->AvancaPrincipal();
    // The last period has no successor to trigger its check. Without rows no group was opened and
    // nothing is checked.
    if (temGrupo)
        VerificaSaldoAtual(grupo, recalculado, gravado);
}

void TVerificaProvisaoFerias::VerificaContabilizacao(int prRef, const std::string &prEmpresa,
                                                     const std::string &prColaborador) {
    TValores debito{}, credito{};
    SomaContabilizacao(prRef, prEmpresa, prColaborador, debito, credito);
    InformaContabilizacao(debito, credito);
}

// Adds to debito and credito without clearing them, so the paged caller can gather several pages
// in the same pair. The caller has to start them at zero.
void TVerificaProvisaoFerias::SomaContabilizacao(int prRef, const std::string &prEmpresa,
                                                 const std::string &prColaborador, TValores &debito,
                                                 TValores &credito) {
    std::unique_ptr<TProvisaoFeriasMGR> m(TProvisaoFeriasMGR::CreateMgr(FOwner));
    m->CommandText("select * from QRHF_EMP_TPROVISAOFERIAS where BDREFPFER = " + std::to_string(prRef) +
                   CondicoesPFer(prEmpresa, prColaborador) + " and BDLINHAPFER in (4,5,6,7,8,9,10)");
    for (const TLinhaPFer &l : LinhasPFer(*m)) {
        // The payment adjustments reverse what the provision lines post.
        const bool pagamento = l.tipo >= 8;
        for (size_t i = 0; i < l.v.size(); ++i) {
            const Currency v = l.v[i];
            // Both sides are kept as positive totals, so a negative amount changes sides: a type 4
            // line of 100 goes to debit and one of -100 to credit as 100, while a type 8 line of
            // 30 goes to credit and one of -30 to debit as 30. Zero touches neither.
            if (v < Currency())
                (pagamento ? debito : credito)[i] -= v;
            else if (v > Currency())
                (pagamento ? credito : debito)[i] += v;
        }
    }
}

// Takes the arrays by value because slot 0 is turned into the grand total while the loop runs,
// which must not reach the caller's sums.
void TVerificaProvisaoFerias::InformaContabilizacao(TValores debito, TValores credito) {
    if (!FInconsistencias)
        return;
    const auto texto = [](Currency v) { return Trim(TString_JOV::GetMascara(v, 15, 2)); };
    for (size_t i = 0; i < debito.size(); ++i) {
        // An amount with movement on either side gets both entries, even if one of them is zero;
        // without any movement it is left out.
        if (!debito[i].IsZero() || !credito[i].IsZero()) {
            FInconsistencias->Add_Atencao("Debito ->" + texto(debito[i]), ValoresContabilizacao[i]);
            FInconsistencias->Add_Atencao("Credito ->" + texto(credito[i]), ValoresContabilizacao[i]);
        }
        // Slot 0 has already been reported by the time the others are added to it, so its own
        // entry shows its own amount. With debits of 100, 33 and 8 it grows to 133 and then 141.
        if (i > 0) {
            debito[0] += debito[i];
            credito[0] += credito[i];
        }
    }
    // The totals are reported even when both are zero, so a month without postings still gets an
    // answer.
    FInconsistencias->Add_Atencao("Debito ->" + texto(debito[0]), "Total Contabilização");
    FInconsistencias->Add_Atencao("Credito ->" + texto(credito[0]), "Total Contabilização");
}

void TVerificaProvisaoFerias::VerificaDiferencasPorPaginas(int prEmp, int prRef, const std::vector<int> &prCols,
                                                           int prPagina) {
    // Cleared once, before the first page; doing it per page would lose the findings of the pages
    // before.
    if (FInconsistencias)
        FInconsistencias->Clear();
    TInconsistencias_JOV *const lista = FInconsistencias;
    TValores anterior{}, atual{};
    provisao::VerificaPorPaginas(
        "QRHF_EMP_TPROVISAOFERIAS", "BDREFPFER", prEmp, prRef, prCols, prPagina, lista,
        [&](const std::string &prEmpresa, const std::string &prColaborador, TInconsistencias_JOV *prDaPagina) {
            // Confere writes to FInconsistencias, so the page's list stands in for the caller's
            // during this call. The guard restores the pointer on every way out, an exception
            // included, and the test at the end then reads the caller's list.
            FInconsistencias = prDaPagina;
            struct Devolve {
                TVerificaProvisaoFerias &v;
                TInconsistencias_JOV *lista;
                ~Devolve() { v.FInconsistencias = lista; }
            } devolve{*this, lista};
            Verifica(prRef, prEmpresa, prColaborador, false);
            // Confere starts the sums again for each page, so they are added up outside the
            // object.
            for (size_t i = 0; i < anterior.size(); ++i) {
                anterior[i] += FSaldoInicialAnterior[i];
                atual[i] += FSaldoInicialAtual[i];
            }
            return FFimDoPrimeiroPasso;
        });
    // Puts the sums of all pages where a single run would have left them, which the test below and
    // the callers rely on.
    FSaldoInicialAnterior = anterior;
    FSaldoInicialAtual = atual;
    if (FSaldoInicialAnterior[0] == FSaldoInicialAtual[0] && (!FInconsistencias || FInconsistencias->CountErros() == 0))
        DlgInfOk("Nenhuma inconsistência encontrada!");
}

void TVerificaProvisaoFerias::VerificaContabilizacaoPorPaginas(int prEmp, int prRef, const std::vector<int> &prCols,
                                                               int prPagina) {
    TValores debito{}, credito{};
    const std::string empresa = "BDCODEMP = " + std::to_string(prEmp);
    // The set drops repeated codes from the list, so an employee named twice is not posted twice.
    const std::vector<int> codigos = ColaboradoresComProvisao("QRHF_EMP_TPROVISAOFERIAS", "BDREFPFER", prEmp, prRef,
                                                              std::set<int>(prCols.begin(), prCols.end()));
    // A page size of zero would keep the loop on the same start for ever, and a negative one would
    // become a huge number in size_t; both are raised to 1.
    const size_t porPagina = size_t(std::max(1, prPagina));
    // The last page may be shorter: 1200 codes at 500 per page give 500, 500 and 200. The sums are
    // plain additions, so the page size does not change the result. Without codes nothing is read.
    for (size_t inicio = 0; inicio < codigos.size(); inicio += porPagina)
        SomaContabilizacao(
            prRef, empresa,
            CondicaoDosCodigos(
                std::vector<int>(codigos.begin() + std::ptrdiff_t(inicio),
                                 codigos.begin() + std::ptrdiff_t(std::min(codigos.size(), inicio + porPagina))),
                "BDCODCOL"),
            debito, credito);
    // Reported once after all pages, since the entries are totals over the whole selection.
    InformaContabilizacao(debito, credito);
}

} // namespace folha
