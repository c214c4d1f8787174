/*
 * Writes and removes rows of QRH_RESERVA_GRAVACAO on the current connection, for a batch of
 * employees in a month or for one vacation. Both functions return without effect when the table is
 * absent, and neither commits. A release deletes by the values given to it, so it has to be called
 * with the same ones as the claim.
 */
#include "payroll/uReservaGravacao.h"

#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

void ReservaColaboradoresDoMes(const std::string &prTipo, int prEmp, int prRef, const std::vector<int> &prCols,
                               bool prReserva) {
    TConexao &con = *ConexaoAtual();
    if (!con.TableExists("QRH_RESERVA_GRAVACAO"))
        return;
    const Variant tipo(prTipo), emp(prEmp), ref(prRef);
    // One statement for the batch, its employees named as the contract selection names them.
    const std::string colaboradores = CondicaoDosCodigos(prCols, "BDCODCOL");
    // An empty condition would leave both statements ending in a bare "and".
    if (colaboradores.empty())
        return;
    // The two parameter lists differ in order because the insert has the month in its select list,
    // ahead of the company. An employee without a row in QRH_EMP_TCOLCON gets no claim.
    if (prReserva)
        con.Execute(
            "insert into QRH_RESERVA_GRAVACAO (BDTIPO, BDCODEMP, BDCODCOL, BDREF) select distinct cast(? as "
            "varchar(40)), BDCODEMP, BDCODCOL, cast(? as integer) from QRH_EMP_TCOLCON where BDCODEMP = ? and " +
                colaboradores,
            {tipo, ref, emp});
    else
        con.Execute("delete from QRH_RESERVA_GRAVACAO where BDTIPO = ? and BDCODEMP = ? and BDREF = ? and " +
                        colaboradores,
                    {tipo, emp, ref});
}

void ReservaFeriasDoPeriodo(int prEmp, int prCol, int prInicioPeriodo, bool prReserva) {
    TConexao &con = *ConexaoAtual();
    if (!con.TableExists("QRH_RESERVA_GRAVACAO"))
        return;
    const std::vector<Variant> chave{Variant(std::string("ferias")), Variant(prEmp), Variant(prCol),
                                     Variant(prInicioPeriodo)};
    con.Execute(prReserva ? "insert into QRH_RESERVA_GRAVACAO (BDTIPO, BDCODEMP, BDCODCOL, BDREF) values (?, ?, ?, ?)"
                          : "delete from QRH_RESERVA_GRAVACAO where BDTIPO = ? and BDCODEMP = ? and BDCODCOL = ? and "
                            "BDREF = ?",
                chave);
}

} // namespace folha
