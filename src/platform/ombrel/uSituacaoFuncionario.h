#pragma once
// Which employees of a period a report or an export takes, by their situation in that period.

namespace folha {

//! Which employees of the period a report takes. Stored and passed by ordinal: keep the order.
enum class TSituacaoFuncionario {
    tcSomenteAtivos,            //!< 0: admitted by the end and not dismissed before the start
    tcTodosFuncionarios,        //!< 1: every employee (no filter)
    tcSomenteDemitidos,         //!< 2: dismissed on or before the end
    tcSomenteAdmMes,            //!< 3: admitted within the period
    tcSomenteDemMes,            //!< 4: dismissed within the period
    tcAtivosSemDemitidosMes,    //!< 5: active, without those dismissed within the period
    tcAtivosSemDemComTransf,    //!< 6: active, without those dismissed within the period, keeping the transferred
    tcAtivosSemAfastMesInteiro, //!< 7: active, without those on leave for the whole period
    tcAfastadosMesInteiro       //!< 8: active and on leave for the whole period
};

} // namespace folha
