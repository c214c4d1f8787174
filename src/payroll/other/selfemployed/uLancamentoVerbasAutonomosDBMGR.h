#pragma once
// The pay items included (QRHF_BASE_TVSTER, with their own value formula) and excluded (QRHF_BASE_TVNTER,
// under a condition) for a self-employed third party, each inside a validity window whose parts 0 are
// taken from the service date.
#include "platform/TDateTime.h"
#include "platform/jovconn/uConexao.h"

#include <string>
#include <vector>

namespace folha {

//! A row of either register.
struct TVerbaTerceiro {
    int Chave = 0, CodTer = 0, CodVer = 0;
    int AnoIni = 0, MesIni = 0, DiaIni = 0, AnoFim = 0, MesFim = 0, DiaFim = 0;
    std::string Formula; //!< the value formula of an inclusion, the condition of an exclusion
    std::string FormulaRef, FormulaRefAux; //!< an inclusion's reference and auxiliary-reference formulas
    //! The service date lies in the row's window.
    bool Vigente(TDateTime prData) const;
};

class TLancamentoVerbasAutonomosBase {
public:
    explicit TLancamentoVerbasAutonomosBase(std::string prTabela) : FTabela(std::move(prTabela)) {}
    //! Loads the rows of a condition on the third party (written on BDCODTER, or on BDCODCOL); empty: every
    //! row; ordered by third party and item.
    void SelectCalc(const std::string &prTerc);
    //! The loaded rows of a third party in force on a date.
    std::vector<TVerbaTerceiro> Vigentes(int prTer, TDateTime prData) const;
    //! The key of another row of the same third party, item and start (0: none): the duplicate check of a
    //! launch.
    int ExisteRegistro(int prDiaInicial, int prMesInicial, int prAnoInicial, int prVerba, int prAutonomo,
                       int prChave) const;

protected:
    std::string FTabela;
    std::vector<TVerbaTerceiro> FLinhas;
};

class TLancamentoVerbasSimAutonomosMGR : public TLancamentoVerbasAutonomosBase {
public:
    TLancamentoVerbasSimAutonomosMGR() : TLancamentoVerbasAutonomosBase("QRHF_BASE_TVSTER") {}
    //! The third party is a carrier paid by the transporter items (121001 to 121003) from a month not after
    //! the reference: those items carry his bases, and the shares of his registration are not applied.
    static bool GetVerbasTransportadorAssociadas(int prAutonomo, int prReferencia);
};

class TLancamentoVerbasNaoAutonomosMGR : public TLancamentoVerbasAutonomosBase {
public:
    TLancamentoVerbasNaoAutonomosMGR() : TLancamentoVerbasAutonomosBase("QRHF_BASE_TVNTER") {}
};

} // namespace folha
