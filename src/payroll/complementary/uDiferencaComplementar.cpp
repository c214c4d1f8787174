#include "payroll/complementary/uDiferencaComplementar.h"

#include "engine/uIntCalc.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <vector>

namespace folha {

std::array<bool, 3> TDeducaoDasVerbas::operator()(const TVerbaCalc &prVerba) {
    auto it = FRegistro.find(prVerba.wVerba);
    if (it == FRegistro.end()) {
        std::array<bool, 3> registro{};
        const auto r = ConexaoAtual()->Query("select BDDEDFORMREFAUXVER, BDDEDFORMREFVER, BDDEDFORMVALVER from "
                                             "QRH_BASE_TVERBAS where BDCODVER = ?",
                                             {Variant(prVerba.wVerba)});
        if (!r.rows.empty())
            for (size_t i = 0; i < 3; ++i)
                registro[i] = tabela::TextoParaBool(r.rows[0][i].AsString());
        it = FRegistro.emplace(prVerba.wVerba, registro).first;
    }
    return {it->second[0] || tabela::TextoParaBool(prVerba.GetDedFormRefAux()),
            it->second[1] || tabela::TextoParaBool(prVerba.GetDedFormRef()),
            it->second[2] || tabela::TextoParaBool(prVerba.GetDedFormVal())};
}

std::optional<TBasesIRDoPagamento> BasesIRDoPagamento(TIntCalc &prIntCalc) {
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
    r.BaseN = naoNegativo(prIntCalc.FTipoDeducaoUtilizada == 1 ? a[0] - prIntCalc.FValorDescontoSimplificado
                                                               : a[0] - a[2] - depN);
    r.DeducaoN = a[2] - depN;
    r.Base13 = naoNegativo(prIntCalc.FTipoDeducaoUtilizadaDecimo == 1 ? a[3] - prIntCalc.FValorDescontoSimplificado
                                                                      : a[3] - a[5] - dep13);
    return r;
}

} // namespace folha
