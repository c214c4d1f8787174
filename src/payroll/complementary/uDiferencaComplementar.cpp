/*
 * Supplies the rules by which a complementary payroll pays just the difference from earlier
 * payrolls. The pieces do not call one another: the calculation asks for an item's deduction
 * flags, a notice difference's proportion, the court order test or the month's tax bases as it
 * needs them. State lives in two places: the register cache inside a TDeducaoDasVerbas object,
 * which is worth keeping across items, and the interpreter, whose figures BasesIRDoPagamento saves
 * and puts back.
 */
#include "payroll/complementary/uDiferencaComplementar.h"

#include "engine/uIntCalc.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <string>
#include <vector>

namespace folha {

namespace diferencacomplementar {

//! A court order code held as digits in a text column (0 when it holds none).
int CodigoLiminar(const std::string &prTexto) {
    // At most eight digits pass, so std::stoi cannot overflow: " 06 " gives 6, while "6a" gives 0.
    const std::string t = Trim(prTexto);
    return !t.empty() && t.size() < 9 && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; })
               ? std::stoi(t)
               : 0;
}

} // namespace diferencacomplementar

bool LiminarTiraAvisoIndenizado(int prLiminarColaborador, TEmpCalc *prEmp) {
    if (prLiminarColaborador == 2 || prLiminarColaborador == 4 || prLiminarColaborador == 7)
        return true;
    // The company's order is consulted for employee order 1 alone; a missing company row or column
    // counts as no order.
    if (prLiminarColaborador != 1 || !prEmp || prEmp->Eof() || prEmp->FindField("BDLIMINARAVPREVEMP") < 0)
        return false;
    const int liminarEmp = diferencacomplementar::CodigoLiminar(prEmp->FN("BDLIMINARAVPREVEMP").AsString());
    return liminarEmp == 1 || liminarEmp == 3 || liminarEmp == 6;
}

void ProporcionalizaProjecaoAviso(TVerbaCalc &v, Currency prAnterior, int prDiasAviso, TDateTime prInicio,
                                  TDateTime prProjecao) {
    if (prDiasAviso <= 0 || prInicio.IsNull() || prProjecao.IsNull())
        return;
    const Currency diferenca = v.wValor - prAnterior;
    if (diferenca <= Currency())
        return;
    // From the 10th to the 24th is 15 days. With 1000 before, 1300 now and 30 notice days, 300 /
    // 30 * 15 adds 150 and the item becomes 1150.
    const int dias = int(prProjecao.DateNumber() - prInicio.DateNumber()) + 1;
    v.wValor = prAnterior + Arredonda(diferenca / prDiasAviso * dias, 2);
    if (!v.FDetalheVerba.empty())
        v.FDetalheVerba += "\r";
    v.FDetalheVerba += "Proporcionalidade projeção: dividido por " + std::to_string(prDiasAviso) +
                       " multiplicado por " + std::to_string(dias);
}

std::array<bool, 3> TDeducaoDasVerbas::operator()(const TVerbaCalc &prVerba) {
    auto it = FRegistro.find(prVerba.wVerba);
    if (it == FRegistro.end()) {
        std::array<bool, 3> registro{};
        const auto r = ConexaoAtual()->Query("select BDDEDFORMREFAUXVER, BDDEDFORMREFVER, BDDEDFORMVALVER from "
                                             "QRH_BASE_TVERBAS where BDCODVER = ?",
                                             {Variant(prVerba.wVerba)});
        // An item without a register row keeps three false flags and is cached too, so it is not
        // queried again. The column order above must match the array's.
        if (!r.rows.empty())
            for (size_t i = 0; i < 3; ++i)
                registro[i] = tabela::TextoParaBool(r.rows[0][i].AsString());
        it = FRegistro.emplace(prVerba.wVerba, registro).first;
    }
    // The item's own flags are joined on each call and stay out of the cache, because they belong
    // to this item and not to its code.
    return {it->second[0] || tabela::TextoParaBool(prVerba.GetDedFormRefAux()),
            it->second[1] || tabela::TextoParaBool(prVerba.GetDedFormRef()),
            it->second[2] || tabela::TextoParaBool(prVerba.GetDedFormVal())};
}

std::optional<TBasesIRDoPagamento> BasesIRDoPagamento(TIntCalc &prIntCalc) {
    // Copies the figures before IRMesmaCompentencia runs; the destructor writes them back on the
    // early return and on an exception as well.
    struct Guarda {
        TIntCalc &i;
        Currency inss = i.FINSSBaesAnteriores, pensao = i.FPensaoBasesAnteriores, inss13 = i.FINSSBasesAnteriores13,
                 pensao13 = i.FPensaoBasesAnteriores13, deducoes = i.FDeducoesLegais,
                 deducoes13 = i.FDeducoesLegaisDecimo, simplificado = i.FValorDescontoSimplificado;
        std::vector<int> contratos = i.FLContratos;
        ~Guarda() {
            i.FINSSBaesAnteriores = inss, i.FPensaoBasesAnteriores = pensao, i.FINSSBasesAnteriores13 = inss13;
            i.FPensaoBasesAnteriores13 = pensao13, i.FDeducoesLegais = deducoes, i.FDeducoesLegaisDecimo = deducoes13;
            i.FValorDescontoSimplificado = simplificado, i.FLContratos = contratos;
        }
    } guarda{prIntCalc};
    TArrayCurrency a;
    prIntCalc.IRMesmaCompentencia(a);
    if (a.size() < 6)
        return std::nullopt;
    const Currency depN = prIntCalc.GetDepIrCalcN(), dep13 = prIntCalc.GetDepIrCalc13();
    auto naoNegativo = [](Currency c) { return c < Currency() ? Currency() : c; };
    // The simplified discount replaces the legal deductions and the dependants.
    TBasesIRDoPagamento r;
    // With a[0] 5000, a[2] 600 and depN 200 the base is 4200; with a simplified discount of 500 it
    // is 4500. The discount is read before guarda restores it.
    r.BaseN = naoNegativo(prIntCalc.FTipoDeducaoUtilizada == 1 ? a[0] - prIntCalc.FValorDescontoSimplificado
                                                               : a[0] - a[2] - depN);
    r.DeducaoN = a[2] - depN;
    r.Base13 = naoNegativo(prIntCalc.FTipoDeducaoUtilizadaDecimo == 1 ? a[3] - prIntCalc.FValorDescontoSimplificado
                                                                      : a[3] - a[5] - dep13);
    return r;
}

} // namespace folha
