#pragma once
// "Calculadora para verbas": adds up any chosen subset of the pay items of the calculation on a screen.
// The items are listed with ticks, their classifications arranged in two check trees (earnings and
// discounts); ticking an item, or a classification node over it, counts it in the two sums.
#include "foundation/uVerbaGrid.h"
#include "platform/Currency.h"
#include "platform/jovcomp/uContextoHost.h"
#include "screens/consultations/uBaseConsultaBase.h"
#include "screens/kit/uArvoreTela.h"
#include "screens/kit/uTela.h"

#include <string>
#include <vector>

namespace folha {

class TDAOFactory;

//! The data of a tree node and of a list row.
struct TNodeVerba {
    std::string FClassVer;
    int FCodVer = 0;
    std::string FDescVer;
    Currency FValor;
    bool FProvento = true;
};

//! A row of the pay-item list.
struct TItemVerba {
    std::string Caption;               //!< the code
    std::vector<std::string> SubItems; //!< description, earnings, discounts
    bool Checked = false;
    TNodeVerba *Data = nullptr; //!< the item's own node; none when its classification was placed already
    std::string Classificacao;
    bool Provento = true;
    Currency Valor;
};

//! The read-only check tree of classifications.
using TCheckTreeView = TArvoreTela<TNodeVerba>;

class TfrCalculadoraVerbas : public TTela {
public:
    explicit TfrCalculadoraVerbas(TComponent *prOwner);
    std::string ClassName() const override { return "TfrCalculadoraVerbas"; }

    std::vector<TItemVerba> lvVerbas;
    TCheckTreeView ctvProventos, ctvDescontos;
    std::string pnProventos, pnDescontos;
    const TListaVerbasGrid *FListaVerbas = nullptr;
    TColor_JOV FCor;
    TComponent *FDono = nullptr; //!< the screen that opened it (element 0 of its list is that screen too)

    //! Element 0: the calling screen; element 1: the calculation's pay items.
    void SetListaObj(const TListaObj &prListaObj);
    //! A row changed (its tick among them): the childless nodes of its classification take its tick.
    void lvVerbasChange(int prLinha);
    //! Ticks a row (the page's check box) and runs its change.
    void MarcaLinha(int prLinha, bool prMarcado);
    //! Ticks a node of a tree (the page's check box) and applies it to the rows of the tree's kind.
    void MarcaNo(bool prProventos, const std::string &prChave, bool prMarcado);
    void ctvProventosCheckClick(TNoArvore<TNodeVerba> &prNo) { ClickCheck(prNo, true); }
    void ctvDescontosCheckClick(TNoArvore<TNodeVerba> &prNo) { ClickCheck(prNo, false); }
    void CalculaValores();
    //! Style tokens of a row: ticked, an earning in navy ("provento", clNavy) or a discount in red
    //! ("desconto", clRed) on the highlight's tint ("marcado"); unticked, the inactive caption colour
    //! ("desabilitado", clInactiveCaptionText).
    std::vector<std::string> lvVerbasMostraDados(const TItemVerba &prItem) const;
    void SetSelecionarTodos();
    void FormClose();
    //! The list in the grid view's list mode.
    TGradeVisao VisaoLista() const;

    TNoArvore<TNodeVerba> *GetNodo1(const std::string &prCodigo, bool prProvento);
    TNoArvore<TNodeVerba> *GetNodo2(const std::string &prCodigo, bool prProvento);
    TNoArvore<TNodeVerba> *GetNodo3(const std::string &prCodigo, bool prProvento);
    TNoArvore<TNodeVerba> *GetNodo4(const std::string &prCodigo, bool prProvento);

private:
    void ClickCheck(TNoArvore<TNodeVerba> &prNo, bool prProvento);
    TListaObj FListaObj;
    int FChaves = 0;
};

//! The classification levels above a pay item's classification (its first 1, 5, 7 and 9 characters where
//! shorter than it) with their descriptions (the classification itself when the classifications register
//! has none) and code 0, then the pay item's own register row: BDCLAVER, BDCODVER, BDDESCVER.
void Select_ClassificacoesAcima(TDAOFactory &prDados, const std::string &prClassificacao, int prCodVer);

//! The level of a classification by its length: 1, 5, 7 and 9 characters are levels 1 to 4; longer is 5.
int NivelClassificacao(const std::string &prClassificacao);

} // namespace folha
