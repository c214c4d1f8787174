#include "CalculoFerias.h"

#include "payroll/vacation/uCalculo_Ferias.h"
#include "payroll/vacation/uFeriasGravadas.h"
#include "platform/Exceptions.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <memory>

namespace folha::app {

namespace calculo_ferias {

//! The run's entries as the host reports them, each with the employee.
void Anota(const TInconsistencias_JOV &prLista, int prColaborador, ResultadoFerias &r) {
    for (const TInconsistencia &i : prLista.Itens()) {
        r.inconsistencias.push_back({prColaborador, 0, i.Texto});
        r.erros += i.Tipo == TTipoInconsistencia::tiErro;
    }
}

//! The stored vacation has an item of the 13th-salary advance (first level "4").
bool PagouAdiantamento(const PedidoFerias &p) {
    TSQLMGR::Emprestimo q;
    q->CommandText(
        "select count(*) N from QRHF_EMP_TVERBAFE I join QRH_BASE_TVERBAS V on (V.BDCODVER = I.BDCODVER) "
        "where I.BDCODEMP = ? and I.BDCODCOL = ? and I.BDINIPERAQUISFE = ? and I.BDCODFE = ? and "
        "V.BDCLAVER starting with '4'",
        {Variant(p.empresa), Variant(p.colaborador), Variant(p.periodo.FPerAquiIni), Variant(p.periodo.FCodFerias)});
    return q->FN("N").AsInteger() > 0;
}

} // namespace calculo_ferias

ResultadoFerias CalculaFerias(const PedidoFerias &pedido) {
    ResultadoFerias r;
    TComponent owner(nullptr);
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_Ferias> calculo(TCalculo::Create<TCalculo_Ferias>(&owner));
    calculo->SetInconsistencia(&lista);
    calculo->pGravaCalculo(true);
    TParCalculo filtro;
    filtro.wRecalcula = pedido.recalcular;
    const TPerAqui &periodo = pedido.periodo;
    const int referencia =
        periodo.RefCount() > 0 ? periodo.GetRefFerias(0).FRefFerias : periodo.FDataIniGozo.Referencia();
    calculo->Select_Calc(&owner, referencia, "BDCODEMP = " + std::to_string(pedido.empresa),
                         "BDCODCOL = " + std::to_string(pedido.colaborador), nullptr, filtro, TDateTime(), TDateTime());
    struct Libera {
        TCalculo_Ferias &c;
        ~Libera() { c.FreeCalc(); }
    } libera{*calculo};
    calculo->First();
    if (calculo->Eof())
        throw EDadosInvalidos("Empresa: " + std::to_string(pedido.empresa) + ", Colaborador: " +
                              std::to_string(pedido.colaborador) + ". O contrato não está ativo em " +
                              std::to_string(referencia % 100) + "/" + std::to_string(referencia / 100) +
                              " para calcular as férias.");
    calculo->SetPerAquis(periodo);
    calculo->SetDataPagtoFerias(pedido.pagamento);
    calculo->CalculaAd13 = pedido.adiantamento13;
    try {
        ExecutaColaboradorCalculo(*calculo);
        // The vacation is written whole in one transaction, or nothing of it.
        GravaLoteCalculo(*calculo);
    } catch (...) {
        TDAOFactory::ExecutaScriptTrans_Rollback();
        calculo->RollbackCalculo();
        throw;
    }
    calculo_ferias::Anota(lista, pedido.colaborador, r);
    r.gravadas = LeFeriasGravada(pedido.empresa, pedido.colaborador, periodo.FDataIniGozo).has_value();
    if (r.gravadas && pedido.adiantamento13 && !calculo_ferias::PagouAdiantamento(pedido))
        r.inconsistencias.push_back(
            {pedido.colaborador, 0,
             "Empresa: " + std::to_string(pedido.empresa) + ", Colaborador: " + std::to_string(pedido.colaborador) +
                 ". O adiantamento do 13º salário foi pedido com as férias, mas nenhuma verba de adiantamento "
                 "se aplica ao colaborador: as férias foram gravadas sem ele."});
    return r;
}

ResultadoFerias ProgramaECalculaFerias(const TPedidoFerias &ferias, bool adiantamento13) {
    PedidoFerias calculo;
    calculo.empresa = ferias.Empresa;
    calculo.colaborador = ferias.Colaborador;
    calculo.periodo = ProgramaFerias(ferias);
    calculo.pagamento = UltimoDiaUtilPagtoFerias(ferias.Empresa, ferias.Colaborador, ferias.Inicio, "");
    calculo.adiantamento13 = adiantamento13;
    calculo.recalcular = ferias.Recalcula;
    return CalculaFerias(calculo);
}

} // namespace folha::app
