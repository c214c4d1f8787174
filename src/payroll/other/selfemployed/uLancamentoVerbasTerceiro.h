#pragma once
// What the two registers of pay items included and excluded for a self-employed third party share: a row
// with its validity window (a part 0 is taken from the service date) and the texts of their queries.
#include "platform/TDateTime.h"

#include <string>
#include <vector>

namespace folha {

class TEdit_ColCon;

//! A row of either register.
struct TVerbaTerceiro {
    int Chave = 0, CodTer = 0, CodVer = 0;
    int AnoIni = 0, MesIni = 0, DiaIni = 0, AnoFim = 0, MesFim = 0, DiaFim = 0;
    std::string Formula;                   //!< the value formula of an inclusion, the condition of an exclusion
    std::string FormulaRef, FormulaRefAux; //!< an inclusion's reference and auxiliary-reference formulas
    //! The service date lies in the row's window.
    bool Vigente(TDateTime prData) const;
};

namespace verbasterceiro {

//! A condition on the third party upper-cased, written on BDCODCOL taken for BDCODTER; " where " and it, or
//! nothing for an empty condition.
std::string Where(const std::string &prTerc);
//! The duplicate check's select: another row of the third party, item and start date than prChave (0 for a
//! new row, compared with every row).
std::string SqlPesquisa(const std::string &prTabela, int prDia, int prMes, int prAno, int prVerba, int prAutonomo,
                        int prChave);
//! The launch screen's list of a third party's rows with the item's description (alias tvs or tvn).
std::string SqlConsulta(const std::string &prAlias, const std::string &prTabela, int prTerceiro);
//! The third party of a master edit: its first code picked, 0 when there is none.
int TerceiroDoMestre(const TEdit_ColCon *prMestre);
//! The loaded rows of a third party in force on a date.
std::vector<TVerbaTerceiro> Vigentes(const std::vector<TVerbaTerceiro> &prLinhas, int prTer, TDateTime prData);

} // namespace verbasterceiro
} // namespace folha
