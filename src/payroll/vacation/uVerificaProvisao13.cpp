/*
 * Compares the stored 13th-salary provision lines of a month with those of the month before and
 * reports where the balances do not carry over. The public checks hand SQL conditions for a
 * company and its employees to Verifica, which copies the rows into memory and goes through them
 * twice: last month's balances against this month's, then this month's lines employee by employee.
 * Findings go to FInconsistencias when there is one, and the opening sums stay in the two
 * FSaldoInicial fields. Verifica sets these sums anew on entry, so a caller that runs it several
 * times must add them up itself.
 */
#include "payroll/vacation/uVerificaProvisao13.h"

#include "payroll/vacation/uProvisao13DBMGR.h"
#include "payroll/vacation/uSelecaoProvisao.h"
#include "payroll/vacation/uVerificaProvisao.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace folha {

namespace {

//! A stored line as the checks read it: its key and its six checked amounts.
struct TLinhaSaldo {
    int emp = 0, col = 0, ref = 0, tipo = 0;
    // Same order as Contas, since Diferencas names an amount by its index.
    TVerificaProvisao13::TSaldos v{};
};

//! The rows of the balance procedure left on the manager.
std::vector<TLinhaSaldo> Le(TProvisao13MGR &m) {
    // The rows are copied out, so the same manager can run the next selection while the earlier
    // rows stay in use.
    std::vector<TLinhaSaldo> r;
    for (m.First(); !m.Eof(); m.Next()) {
        TLinhaSaldo l;
        l.emp = m.GetCODEMP();
        l.col = m.GetCODCOL();
        l.ref = m.GetREFP13();
        l.tipo = m.GetLINHAP13();
        // Amounts are kept as floating point: compared at four decimals.
        const double v[] = {m.GetVLR13SALP13(), m.GetFGTSP13(),   m.GetINSSP13(),
                            m.GetRATAPOP13(),   m.GetTERCFPASP13(), m.GetPISP13()};
        for (size_t i = 0; i < l.v.size(); ++i)
            l.v[i] = Currency::FromDouble(v[i]);
        r.push_back(l);
    }
    return r;
}

// Gives the first line of the employee, or null when there is none. The pointer refers into
// prLinhas and stays valid while that vector is unchanged.
const TLinhaSaldo *Busca(const std::vector<TLinhaSaldo> &prLinhas, int prEmp, int prCol) {
    for (const TLinhaSaldo &l : prLinhas)
        if (l.emp == prEmp && l.col == prCol)
            return &l;
    return nullptr;
}

std::string Col(int prCol) { return provisao::TextoColaborador(prCol); }

//! The texts of the accounts where the two differ, separated by ";".
std::string Diferencas(const TVerificaProvisao13::TSaldos &a, const TVerificaProvisao13::TSaldos &b) {
    std::string r;
    // Both arrays and Contas share one index: differences at 0 and 2 give "13;INSS". An empty
    // result means that all accounts agree.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            r += (r.empty() ? "" : ";") + std::string(TVerificaProvisao13::Contas[i]);
    return r;
}

} // namespace

TVerificaProvisao13::TColaboradores TVerificaProvisao13::DemitidosSemCalculo(int prRef, const std::string &prEmpresa,
                                                                             const std::string &prColaborador) {
    // A callback set by the caller replaces the default reading altogether.
    if (FDemitidosSemCalculo)
        return FDemitidosSemCalculo(prRef, prEmpresa, prColaborador);
    return provisao::DemitidosSemCalculo(FOwner, prRef, prEmpresa, prColaborador);
}

void TVerificaProvisao13::VerificaDiferencas(int prRef, const std::string &prEmpresa,
                                             const std::string &prColaborador) {
    Verifica(prRef, prEmpresa, prColaborador, true);
    // The first account's totals must agree and the list must hold neither errors nor informative
    // entries. The list is not emptied here, so entries it already had also hold the confirmation
    // back.
    if (FSaldoInicialEsperado[0] == FSaldoInicialGravado[0] &&
        (!FInconsistencias || (FInconsistencias->CountErros() == 0 && FInconsistencias->CountInformativo() == 0)))
        Dialogs().ShowMessage("Nenhuma inconsistência encontrada!");
}

void TVerificaProvisao13::VerificaDiferencasPorPaginas(int prEmp, int prRef, const std::vector<int> &prCols,
                                                       int prPagina) {
    TInconsistencias_JOV *const lista = FInconsistencias;
    TSaldos esperado{}, gravado{};
    provisao::VerificaPorPaginas(
        "QRHF_EMP_TPROVISAO13", "BDREFP13", prEmp, prRef, prCols, prPagina, lista,
        [&](const std::string &prEmpresa, const std::string &prColaborador, TInconsistencias_JOV *prDaPagina) {
            // Verifica reports through FInconsistencias, so the page's list takes its place for
            // this call. The destructor of devolve puts the caller's list back, also when Verifica
            // throws.
            FInconsistencias = prDaPagina;
            struct Devolve {
                TVerificaProvisao13 &v;
                TInconsistencias_JOV *lista;
                ~Devolve() { v.FInconsistencias = lista; }
            } devolve{*this, lista};
            Verifica(prRef, prEmpresa, prColaborador, true);
            for (size_t i = 0; i < esperado.size(); ++i) {
                // Verifica resets both fields on entry, so the page sums are gathered in locals
                // and stored in the fields after the last page.
                esperado[i] += FSaldoInicialEsperado[i];
                gravado[i] += FSaldoInicialGravado[i];
            }
            // The entry count at the end of pass 1, the point where the page's entries divide
            // between the two passes.
            return FFimDoPrimeiroPasso;
        });
    FSaldoInicialEsperado = esperado;
    FSaldoInicialGravado = gravado;
    if (FSaldoInicialEsperado[0] == FSaldoInicialGravado[0] &&
        (!FInconsistencias || (FInconsistencias->CountErros() == 0 && FInconsistencias->CountInformativo() == 0)))
        Dialogs().ShowMessage("Nenhuma inconsistência encontrada!");
}

void TVerificaProvisao13::VerificaDiferencas2(int prEmp, int prCol, int prRef) {
    // The month's movements count here too (see the header).
    Verifica(prRef, "BDCODEMP = " + std::to_string(prEmp), "BDCODCOL = " + std::to_string(prCol), true);
}

void TVerificaProvisao13::VerificaColaboradores(int prEmp, const std::vector<int> &prCols, int prRef) {
    // Groups of at most 100 codes keep the condition well inside what the balance procedure takes.
    constexpr size_t grupo = 100;
    // 250 codes give groups of 100, 100 and 50; an empty list checks nothing. Repeats are removed
    // inside a group, but a code that occurs in two groups is checked in both. Afterwards the
    // FSaldoInicial fields hold the sums of the last group alone.
    for (size_t i = 0; i < prCols.size(); i += grupo) {
        std::vector<int> codigos(prCols.begin() + std::ptrdiff_t(i),
                                 prCols.begin() + std::ptrdiff_t(std::min(prCols.size(), i + grupo)));
        std::sort(codigos.begin(), codigos.end());
        codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
        Verifica(prRef, "BDCODEMP = " + std::to_string(prEmp), CondicaoDosCodigos(codigos), true);
    }
}

void TVerificaProvisao13::Verifica(int prRef, const std::string &prEmp, const std::string &prCol, bool prHost) {
    // The last two digits of the reference are the month: 202401 % 100 is 1.
    const bool janeiro = prRef % 100 == 1;
    const int wRef = IncReferencia(prRef, -1);
    // Without a list the findings are dropped, but the sums are still worked out.
    const auto erro = [&](const std::string &t) {
        if (FInconsistencias)
            FInconsistencias->Add_Erro(t);
    };
    const auto informa = [&](const std::string &t) {
        if (FInconsistencias)
            FInconsistencias->Add_Informativo(t);
    };
    const auto noCalculo = [&](int e, int c) {
        return FColaboradorNoCalculo ? FColaboradorNoCalculo(e, c) : provisao::ColaboradorNoCalculo(e, c, prRef);
    };
    std::unique_ptr<TProvisao13MGR> m(TProvisao13MGR::CreateMgr(FOwner));

    // Pass 1: last month's balances against this month's opening.
    TColaboradores wDaoRescisao = DemitidosSemCalculo(wRef, prEmp, prCol);
    // Only the balance lines of the earlier months are compared: the other lines of the whole history are
    // not read.
    m->Select_SaldoProvisoes(prEmp, prCol, prRef, 5, false, false);
    const std::vector<TLinhaSaldo> wDaoAntes = Le(*m);
    // This month's lines, read once: its balance lines are this month's balances, and all of them are the
    // movements of both passes (the check writes nothing in between).
    m->Select_SaldoProvisoes(prEmp, prCol, prRef, -1, false, true);
    const std::vector<TLinhaSaldo> mes = Le(*m);
    std::vector<TLinhaSaldo> wDaoAtual;
    std::copy_if(mes.begin(), mes.end(), std::back_inserter(wDaoAtual),
                 [](const TLinhaSaldo &l) { return l.tipo == 5; });
    const std::vector<TLinhaSaldo> &wDaoComp = mes;
    FSaldoInicialEsperado = {};
    FSaldoInicialGravado = {};
    for (const TLinhaSaldo &a : wDaoAntes) {
        // With prHost a balance older than last month is passed over; setting it against this
        // month's would leave out the movements of the months in between.
        if (a.tipo != 5 || (prHost && a.ref < wRef))
            continue;
        const TLinhaSaldo *gravado = Busca(wDaoAtual, a.emp, a.col);
        if (!gravado) {
            // No balance line this month: expected for an employee in the set read for last month,
            // an error for others. Either way the employee stays out of the opening sums.
            if (wDaoRescisao.count({a.emp, a.col}))
                informa(Col(a.col) + " Demitido no mês!");
            else
                erro(Col(a.col) + " não encontrado para saldo!");
            continue;
        }
        Currency soma;
        for (const Currency &v : a.v)
            soma += v;
        // Taken from last month's amounts before the movements are applied, so it tells whether
        // the employee entered the month with a positive balance.
        const bool comSaldo = soma > Currency();
        TSaldos esperado = a.v;
        if (prHost)
            for (size_t i = 0; i < esperado.size(); ++i) {
                // Types 6 to 9 raise the balance and types 10 to 13 lower it: from 100, a type 6
                // line of 50 and a type 10 line of 30 give 120.
                for (const TLinhaSaldo &c : wDaoComp) {
                    if (c.emp != a.emp || c.col != a.col)
                        continue;
                    if (c.tipo >= 6 && c.tipo <= 9)
                        esperado[i] += c.v[i];
                    else if ((c.tipo >= 10 && c.tipo <= 13) || c.tipo == 19)
                        esperado[i] -= c.v[i];
                }
                // The floor works account by account, after all movements: 100 less a payment of
                // 130 is expected as 0, not as -30.
                if (esperado[i] < Currency())
                    esperado[i] = Currency();
            }
        for (size_t i = 0; i < esperado.size(); ++i) {
            FSaldoInicialEsperado[i] += esperado[i];
            FSaldoInicialGravado[i] += gravado->v[i];
        }
        const std::string dif = Diferencas(gravado->v, esperado);
        if (!dif.empty())
            erro(Col(a.col) + " Diferença em: " + dif + " no saldo inicial!");
        else if (comSaldo && janeiro)
            informa(Col(a.col) + " Provisão do mês anterior ficou com saldo!");
        // Independent of the comparison above, so one employee can get both a difference and this
        // entry.
        if (comSaldo && !noCalculo(a.emp, a.col))
            erro(Col(a.col) + " não encontrado na referencia atual!");
    }

    FFimDoPrimeiroPasso = FInconsistencias ? FInconsistencias->Count() : 0;

    // Pass 2: the month's balance against last month's plus the month's movements.
    wDaoRescisao = DemitidosSemCalculo(prRef, prEmp, prCol);
    // Closes one employee, once all his rows are summed. A dismissed employee with a non-zero
    // balance is reported first, and the difference check still runs after it.
    const auto confere = [&](int e, int c, const TSaldos &esperado, const TSaldos &gravado) {
        if (wDaoRescisao.count({e, c})) {
            std::string colunas;
            for (size_t i = 0; i < gravado.size(); ++i)
                if (!gravado[i].IsZero())
                    colunas += (colunas.empty() ? "" : ";") + std::string(Contas[i]);
            if (!colunas.empty())
                erro(Col(c) + " Saldo mês atual deve ser zerado pois é demitido! Colunas : " + colunas);
        }
        const std::string dif = Diferencas(gravado, esperado);
        if (dif.empty())
            return;
        // A difference is reported if the table holds an earlier month for the employee; a first
        // provision has no balance to carry. The query comes after the comparison in memory, so
        // employees without a difference cost no read.
        TSQLMGR::Emprestimo q;
        q->CommandText("select first 1 BDREFP13 from QRHF_EMP_TPROVISAO13  where BDCODEMP = ? and BDCODCOL = ? and "
                       "BDREFP13 < ? order by BDREFP13 DESC ",
                       {Variant(e), Variant(c), Variant(prRef)});
        if (!q->IsEmpty())
            erro(Col(c) + " Diferença em: " + dif + " no saldo do mês atual!");
    };
    bool temGrupo = false;
    int wEmpAnt = 0, wColAnt = 0;
    TSaldos esperado{}, gravado{};
    // The sums belong to the current employee and are closed when the key changes, so the rows of
    // one employee must stand together in mes. Scattered rows would be judged in pieces.
    for (const TLinhaSaldo &l : mes) {
        if (prHost && l.ref < wRef)
            continue;
        if (!temGrupo || l.emp != wEmpAnt || l.col != wColAnt) {
            if (temGrupo)
                confere(wEmpAnt, wColAnt, esperado, gravado);
            esperado = {};
            gravado = {};
            wEmpAnt = l.emp;
            wColAnt = l.col;
            temGrupo = true;
        }
        const TLinhaSaldo *saldo = Busca(wDaoAtual, wEmpAnt, wColAnt);
        for (size_t i = 0; i < esperado.size(); ++i) {
            const Currency v = l.v[i];
            if (l.tipo == 14) {
                // A type 14 line counts when the employee has no type 5 line this month.
                if (!saldo)
                    esperado[i] += v;
            } else if (l.tipo == 5)
                gravado[i] += v;
            else if ((l.tipo >= 6 && l.tipo <= 9) || l.tipo == 19) {
                // With prHost the movements enter here in January; in the other months pass 1 has
                // already set them against last month's balance.
                if (!prHost || janeiro)
                    esperado[i] += v;
            } else if (l.tipo >= 10 && l.tipo <= 13) {
                if (!prHost || janeiro)
                    esperado[i] -= v;
            } else if (l.tipo == 0 && !janeiro)
                esperado[i] += saldo ? saldo->v[i] : Currency();
        }
    }
    // The loop closes an employee when the next one starts, so the last one is closed here. With
    // no rows there is nothing to close.
    if (temGrupo)
        confere(wEmpAnt, wColAnt, esperado, gravado);
}

} // namespace folha
