#pragma once
// "Consulta de Bases": the bases a calculation screen has already grouped, one list per tab (INSS, FGTS,
// GRRF, IRRF, RAIS, family allowance, PIS) with their sections of the month, vacation and 13th salary, a
// complementary calculation's, other employments', other information and a self-employed worker's earlier
// payments. It only sums what it is given: it reads nothing.
#include "foundation/uUtil_Folha_Bases.h"
#include "platform/jovcomp/uContextoHost.h"
#include "screens/kit/uTela.h"

#include <string>
#include <vector>

namespace folha {

//! A row of a list: its texts and, for a heading or total row, its colour (blue $FF0000, red 255, black 0).
struct TLinhaConsultaBases {
    std::string Verba, Descricao, Valor, Base;
    int Cor = -1; //!< -1: a pay-item row
    bool operator==(const TLinhaConsultaBases &) const = default;
};

class TfrConsultaBases : public TTela {
public:
    explicit TfrConsultaBases(TComponent *prOwner = nullptr);
    std::string ClassName() const override { return "TfrConsultaBases"; }

    //! Takes the objects by position and, with the calculation's bases, builds the seven lists, shows the
    //! first tab and disables the owner screen.
    void SetListaObj(const TListaObj &prListaObj);
    bool TemListaComp() const { return FListBasesComp != nullptr; }
    bool TemMultVinc() const { return FListBasesMV != nullptr; }
    bool TemOutrasInformacoes() const { return FListBasesInf != nullptr; }
    bool TemBaseAutonomos() const { return FBasesAut != nullptr; }
    //! Enables the owner again and releases the rows.
    void FormClose();

    //! A list drawn: heading and total rows bold in their colour; on the GRRF list the fines bold blue and
    //! "TOTAL" bold red.
    TGradeVisao Visao(const std::vector<TLinhaConsultaBases> &prLista, bool prGRRF) const;
    //! The drawing of the INSS list, of the FGTS list (and of IRRF, RAIS, family allowance and PIS, bound
    //! to the same handler) and of the GRRF list.
    TGradeVisao lvINSSMostraDados() const { return MostraDadosPadrao(lvINSS); }
    TGradeVisao lvFGTSMostraDados(const std::vector<TLinhaConsultaBases> &prLista) const {
        return MostraDadosPadrao(prLista);
    }
    TGradeVisao lvGRRFMostraDados() const { return Visao(lvGRRF, true); }
    TGradeVisao MostraDadosPadrao(const std::vector<TLinhaConsultaBases> &prLista) const {
        return Visao(prLista, false);
    }

    std::vector<TLinhaConsultaBases> lvINSS, lvFGTS, lvGRRF, lvIRRF, lvRais, lvSalFamilia, lvPIS;
    std::string TabAtiva = "tsINSS";

    TListBases *FListBases = nullptr, *FListBasesComp = nullptr, *FListBasesMV = nullptr, *FListBasesInf = nullptr;
    TTipoBase FTipoBase = TTipoBase::baseNenhum;
    TValoresDep *FValoresDep = nullptr;
    TBaseIROutros *FBaseIrOut = nullptr;
    TBasesResc *FBaseResc = nullptr;
    TBasesAutonomos *FBasesAut = nullptr;

private:
    using Lista = std::vector<TLinhaConsultaBases>;
    void Linha(Lista &l, const std::string &verba, const std::string &descricao, Currency valor, int cor,
               bool mesmoZero = false);
    void Itens(Lista &l, TBase *base, TVerbaIncidencia inc, int quais); // 0 earnings, 1 deductions, 2 all signed
    Currency PercentualINSS(Currency v) const;
    Currency PercentualIR(Currency v) const;
    void Normal(Lista &l, TTipoBase tipo, const std::string &rotulo, const std::string &texto);
    void FeriasOu13(Lista &l, TTipoBase tipo, const std::string &rotulo, TVerbaIncidencia inc,
                    const std::string &texto);
    void Total(Lista &l, TTipoBase tipo, const std::string &rotulo);
    void OutrasInformacoes(Lista &l, TTipoBase tipo, const std::string &rotulo);
    void NormalIR(Lista &l);
    void FeriasOu13IR(Lista &l, TVerbaIncidencia inc);
    void TotalIR(Lista &l);
    void GRRF(Lista &l);
    TListaObj FListaObj;
};

} // namespace folha
