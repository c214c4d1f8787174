/*
 * Answers questions about companies and contracts straight from the database. Each function runs
 * its own query on the current connection and keeps nothing between calls, so a result reflects
 * the data at that moment. The yes/no functions test only whether a row came back.
 */
#include "foundation/uCadastros.h"

#include "platform/jovconn/uConexao.h"

namespace folha {

std::vector<TEmpresaCadastrada> EmpresasCadastradas() {
    std::vector<TEmpresaCadastrada> empresas;
    for (const auto &l : ConexaoAtual()->Query("select BDCODEMP, BDNOMEMP from TEMPRESAS order by BDCODEMP").rows)
        empresas.push_back({l[0].AsInteger(), l[1].AsString()});
    return empresas;
}

// The subquery picks the company's highest BDREFEMP, so an older closed row does not count. A
// company without rows in TEMPRESAS_REF comes out as not closed.
bool EmpresaInativa(int prEmp) {
    return !ConexaoAtual()
                ->Query("select 1 from TEMPRESAS_REF R where R.BDCODEMP = ? and R.BDREFEMP = (select max(Q.BDREFEMP) "
                        "from TEMPRESAS_REF Q where Q.BDCODEMP = R.BDCODEMP) and R.BDSITEMP = 'TRUE'",
                        {Variant(prEmp)})
                .rows.empty();
}

int EmpresaPadrao() {
    const auto linhas = ConexaoAtual()->Query("select BDCODEMP from QRH_EMPRESA_PADRAO").rows;
    return linhas.empty() ? 0 : linhas[0][0].AsInteger();
}

bool EmpresaExiste(int prEmp) {
    return !ConexaoAtual()->Query("select 1 from TEMPRESAS where BDCODEMP = ?", {Variant(prEmp)}).rows.empty();
}

std::vector<int> ContratosDaEmpresa(int prEmp) {
    std::vector<int> codigos;
    for (const auto &l :
         ConexaoAtual()
             ->Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? order by BDCODCOL", {Variant(prEmp)})
             .rows)
        codigos.push_back(l[0].AsInteger());
    return codigos;
}

bool ContratoExiste(int prCol, int prEmp) {
    // A prEmp of 0 drops the company condition instead of looking for company 0.
    const auto r =
        prEmp ? ConexaoAtual()->Query("select first 1 1 from QRH_EMP_TCOLCON where BDCODCOL = ? and "
                                      "BDCODEMP = ?",
                                      {Variant(prCol), Variant(prEmp)})
              : ConexaoAtual()->Query("select first 1 1 from QRH_EMP_TCOLCON where BDCODCOL = ?", {Variant(prCol)});
    return !r.rows.empty();
}

} // namespace folha
