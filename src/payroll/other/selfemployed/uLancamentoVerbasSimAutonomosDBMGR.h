#pragma once
// The pay items included for self-employed third parties (QRHF_BASE_TVSTER), with their own formulas, each
// inside a validity window: the calculation's list of included items, the launch screen's list and
// duplicate check, and the carrier test of the formula functions.
#include "payroll/other/selfemployed/uLancamentoVerbasSimAutonomosDB.h"
#include "payroll/other/selfemployed/uLancamentoVerbasTerceiro.h"

#include <string>
#include <vector>

namespace folha {

class TLancamentoVerbasSimAutonomosMGR
    : public tabela::TMgr<TLancamentoVerbasSimAutonomosMGR, TLancamentoVerbasSimAutonomos> {
    FOLHA_MGR(TLancamentoVerbasSimAutonomosMGR, "QRHF_BASE_TVSTER", "tbVSTerceiro", tabela::RH)

public:
    //! A reader of the consultation module (the calculation's own list).
    TLancamentoVerbasSimAutonomosMGR() : TMgr(nullptr, Modulos.Consulta, DataSet, Tabela) {}

    //! Loads the rows of a condition on the third party (written on BDCODTER, or on BDCODCOL); empty: every
    //! row; ordered by third party and item.
    void SelectCalc(const std::string &prTerc);
    //! The loaded rows of a third party in force on a date.
    std::vector<TVerbaTerceiro> Vigentes(int prTer, TDateTime prData) const {
        return verbasterceiro::Vigentes(FLinhas, prTer, prData);
    }
    //! The launch screen's list of the third party of the key edit's master edit (0 when there is none):
    //! key, item with its description and window.
    void getConsulta(const TEdit_ColCon *prMestre);
    //! The key of another row of the same third party, item and start (0: none), searched by a manager of
    //! its own: the duplicate check of a launch (prChave 0 for a new row).
    int ExisteRegistro(int prDiaInicial, int prMesInicial, int prAnoInicial, int prVerba, int prAutonomo, int prChave);
    //! The query behind ExisteRegistro, on this manager's rows.
    int FPesquisaRegistro(int prDiaInicial, int prMesInicial, int prAnoInicial, int prVerba, int prAutonomo,
                          int prChave);
    //! The third party is a carrier paid by the transporter items (121001 to 121003) from a month not after
    //! the reference: those items carry his bases, and the shares of his registration are not applied.
    static bool GetVerbasTransportadorAssociadas(int prAutonomo, int prReferencia);

private:
    std::vector<TVerbaTerceiro> FLinhas;
};

} // namespace folha
