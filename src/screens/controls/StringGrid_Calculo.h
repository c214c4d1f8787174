#pragma once
// The editable pay-item grid of the individual calculation screens: one row per pay item (code,
// description, auxiliary reference, reference, earning or deduction), the clerk's changes and freezes
// kept in the rows, and the rows handed back to the calculation on F5 or Ctrl+F5.
#include "foundation/uVerbaGrid.h"
#include "platform/Currency.h"
#include "platform/TComponent.h"
#include "platform/ombrel/uRHTypes.h"
#include "screens/kit/uTela.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace folha {

//! The INSS breakdown of an INSS pay item: the bases its contribution stands on, in exact cents.
class TDetalheINSS {
public:
    int FVerba = 0;
    Currency FBaseMV;              //!< INSS base in other employments
    Currency FBaseFN;              //!< INSS base of earlier payrolls of the month
    Currency FBaseVerbas;          //!< INSS base of this calculation
    Currency FBaseMVMesmaRaizCNPJ; //!< the part of FBaseMV from employers of the company's registration root
    int Verba() const { return FVerba; }
    Currency BaseMV() const { return FBaseMV; }
    Currency BaseFN() const { return FBaseFN; }
    Currency BaseVerbas() const { return FBaseVerbas; }
    Currency BaseMVMesmaRaizCNPJ() const { return FBaseMVMesmaRaizCNPJ; }
    void Clear() { *this = TDetalheINSS{}; }
};

//! A band of the INSS table: its upper limit, order and rate in percent.
struct TFaixaINSSTabela {
    Currency Limite;
    int Ordem = 0;
    Currency Aliquota;
};
//! A band row of the breakdown: "Faixa N", the base of this calculation in it, the rate and its INSS.
struct TFaixaINSSDetalhada {
    std::string Rotulo;
    Currency Base, Aliquota, Valor;
};
//! The bands this calculation's own base falls in after the other employments (other roots first, then
//! the same root), the earlier payrolls and a transfer have taken theirs; each band's INSS is the
//! contribution on what came before plus this part, less that on what came before, each cut to cents.
std::vector<TFaixaINSSDetalhada> FaixasINSSDetalhado(Currency prBaseMV, Currency prBaseFN, Currency prBaseVerbas,
                                                     Currency prBaseTransf, Currency prBaseMVMesmaRaiz,
                                                     const std::vector<TFaixaINSSTabela> &prFaixas);

class TStringGrid_Calculo;
class TDAOFactory;
class TVerbasGridMGR;
struct TDadosVerba;

//! A calculation handler: runs the calculation on the grid's list and loads the result back.
using TOnExecuteCalc = std::function<void(TStringGrid_Calculo &Sender, TListaVerbasGrid &ListaVerbas)>;
//! Asked before a whole item is frozen at zero or unfrozen; prContinua false stops it.
using TOnCongelaVerbaZerada = std::function<void(TStringGrid_Calculo &Sender, TVerbaGrid &prVerba, bool &prContinua)>;
using TNotifyEvent = std::function<void(TComponent &Sender)>;

//! Keys as the grid receives them (virtual-key codes) and the modifiers held.
namespace teclas {
constexpr int VK_RETURN = 13, VK_ESCAPE = 27, VK_UP = 38, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46, VK_NUMPAD0 = 96,
              VK_NUMPAD9 = 105, VK_F4 = 115, VK_F5 = 116, VK_F7 = 118, VK_F8 = 119, VK_F11 = 122;
} // namespace teclas
enum TShiftState : int { ssNenhum = 0, ssShift = 1, ssAlt = 2, ssCtrl = 4 };

//! The colours of the grid's rows; the pages draw them from the style tokens.
class TColorScheme {
public:
    std::string Provento = "navy";
    std::string Desconto = "red";
    std::string Detalhe = "black";
    // The brushes, as the tints of their base colours the pages give them.
    std::string GetLinhaCongelada() const { return "linha-congelada"; }
    std::string GetCampoCongelado() const { return "campo-congelado"; }
    std::string GetLinhaSelecionada() const { return "linha-selecionada"; }
    std::string GetLinhaAlteradaInterna() const { return "alterada-interna"; }
};

class TStringGrid_Calculo : public TComponent {
public:
    explicit TStringGrid_Calculo(TComponent *prOwner);
    ~TStringGrid_Calculo() override;
    std::string ClassName() const override { return "TStringGrid_Calculo"; }

    // --- handlers and settings -----------------------------------------------------------------------
    TOnExecuteCalc OnCtrlF5, OnF5;
    TOnCongelaVerbaZerada OnCongelaVerbaZerada, OnDescongelaVerbaZerada;
    TNotifyEvent OnInsert;
    TColorScheme ColorScheme;
    TPainelTela *PanelFormula = nullptr; //!< not owned
    std::string CampoDetalhe;
    TTipoCalculoRH TipoCalculo = TTipoCalculoRH::tcalcTodos;
    bool LancamentoManual = false;
    bool PodeINSSDetalhado = true;
    int CasasDecimais = 2;
    int RefCalculo = 0, RefCalcFolhaNormal = 0;
    int DataPagamento = 0, Empresa = 0, Colaborador = 0;
    bool ExecutarSemComplemento = false;
    bool CarregaFormulasVerbas = true;
    int CodCont = 0;
    TTela *PrivilegioForm = nullptr;
    int CodAcConv = 0;
    int DepIR = 0;

    bool PodeCalcular() const { return FPodeCalcular; }
    //! Also enables or disables the menu entry "pmi_Recalc".
    void SetPodeCalcular(bool prValor);
    bool EstaEditando() const { return FEstaEditando; }
    bool AlterouCalculo() const { return FAlterouCalculo; }
    void SetAlterouCalculo(bool prValor) { FAlterouCalculo = prValor; }
    TMenuTela &MenuPopup() { return FMenuPopup; }

    // --- lists and rows ----------------------------------------------------------------------------------
    //! The main list becomes copies of the given items, sorted, and the rows are rebuilt.
    void SetListaVerbasGrid(const TListaVerbasGrid &prLista);
    //! The main list built from stored result rows (BDCODVER, BDREFV_MAX/_SUM, BDREFAUXV_SUM/_MAX, BDVALV,
    //! BDVALVI, the formula texts, origin and frozen flags) completed from the register of the month.
    void SetListaVerbasGrid(TDAOFactory &prDados);
    //! The items left out of the calculation (shown only by "Origem das verbas...").
    void SetListaVerbasNao(const TVerbasCalc &prVerbas);
    void CarregaGrid();
    void LimpaGrid();
    void GridSemCalculo();
    //! The grid's own list read back from the rows (frozen hidden items kept unless the kind starts anew).
    TListaVerbasGrid &GetListaVerbasGrid();
    double GetTotalProventos() const;
    double GetTotalDescontos() const;
    int ColunaProvento() const { return getPosProv_Verba(); }
    int ColunaDesconto() const { return getPosDesc_Verba(); }
    int getPosColRef_Verba() const { return FStatusRefAux ? 4 : 3; }
    int getPosProv_Verba() const { return FStatusRefAux ? 5 : 4; }
    int getPosDesc_Verba() const { return FStatusRefAux ? 6 : 5; }
    //! Takes the entry at the index out of the main, detail and competence lists (a list shorter than
    //! the index is left alone), then rebuilds the rows.
    void Delete(int prIndex);
    void Delete(const TVerbaGrid &prVerba);
    TVerbaGrid *GetVerba(int prIndex) const { return FListaVerbasGrid.Get(prIndex); }
    void SetVerba(int prIndex, const TVerbaGrid &prVerba) { FListaVerbasGrid.Get(prIndex)->Assign(prVerba); }
    void AtualizaDescricoes();
    void ExecuteAlteracaoGrid() { ExecuteCtrlF5(); }
    TListaVerbasGrid &ListaVerbasNaoGrid() { return FListaVerbasNaoGrid; }

    // --- cells -------------------------------------------------------------------------------------------
    int RowCount() const { return int(FCells.size()); }
    int ColCount() const { return FStatusRefAux ? 7 : 6; }
    const std::string &Cells(int prColuna, int prLinha) const { return FCells.at(prLinha).at(prColuna); }
    TVerbaGrid *Objects(int prLinha) const;
    int LinhaAtual() const { return FLinhaAtual; }
    int ColunaAtual() const { return FColunaAtual; }
    //! Moves the current cell (the page's arrows); the formula panel follows.
    void SetCelulaAtual(int prLinha, int prColuna);
    //! A click on a cell: the description column never keeps the focus.
    void Click(int prLinha, int prColuna);
    //! The style tokens of a cell as the grid draws it.
    std::vector<std::string> MostraDados(int prLinha, int prColuna) const;
    void MostraFormula();
    bool StatusRefAux() const { return FStatusRefAux; }
    bool VerbasZeradas() const { return FVerbasZeradas; }
    bool GridVazio() const { return FGridVazio; }
    //! What the page draws.
    TGradeVisao Visao() const;

    // --- row queries and setters ---------------------------------------------------------------------
    int fGetCodVerba(int prLinha) const;
    TVerbaGrid *fGetObjVerba(int prLinha) const { return Objects(prLinha); }
    std::string fGetClaVerba(int prLinha) const;
    double fGetRefAuxVerba(int prLinha) const;
    double fGetRefVerba(int prLinha) const;
    double fGetProvVerba(int prLinha) const;
    double fGetDescVerba(int prLinha) const;
    bool fGetIgnRefAuxiliar(int prLinha) const;
    bool fGetIgnReferencia(int prLinha) const;
    bool fGetIgnValor(int prLinha) const;
    bool fGetAlteradaInterna(int prLinha) const;
    bool fGetEhDetalhe(int prLinha) const;
    bool fGetEhDetalheCompetencia(int prLinha) const;
    bool fProvento(int prLinha) const;
    bool fDesconto(int prLinha) const;
    bool fOutrosProvento(int prLinha) const;
    bool fOutrosDesconto(int prLinha) const;
    bool fVerbaAutomatica(int prLinha) const;
    std::string fFormulaRefAuxiliar(int prLinha) const;
    std::string fFormulaReferencia(int prLinha) const;
    std::string fFormulaValor(int prLinha) const;
    std::string fDescFormulaRefAuxiliar(int prLinha) const;
    std::string fDescFormulaReferencia(int prLinha) const;
    std::string fDescFormulaValor(int prLinha) const;
    bool fPossuiFormulaRefAuxiliar(int prLinha) const;
    bool fPossuiFormulaReferencia(int prLinha) const;
    bool fPossuiFormulaValor(int prLinha) const;
    bool DeveCriarEditComplementarADC(int prLinha) const;

    void SetRefAuxiliar(int prLinha, double prValor);
    void SetReferencia(int prLinha, double prValor);
    void SetValor(int prLinha, double prValor);
    void SetIgnRefAuxiliar(int prLinha, bool prValor);
    void SetIgnReferencia(int prLinha, bool prValor);
    void SetIgnValor(int prLinha, bool prValor);
    void SetAlteradaInterna(int prLinha, bool prValor);

    // --- editing and commands ------------------------------------------------------------------------
    //! A key on the grid (virtual-key code, modifiers).
    void KeyDown(int prTecla, int prShift = ssNenhum);
    //! A key in the cell editor.
    void NewEditKeyDown(int prTecla, int prShift = ssNenhum);
    //! The text typed in the open editor ("1.234,56").
    void SetTextoEditor(const std::string &prTexto);
    const std::optional<TEditorVisao> &Editor() const { return FComponenteAtual; }
    void CriaEdit();
    void SalvaEdit();
    void DestroyEdit();
    void CongelaVerbaZerada();
    void CarregaCadVerbas();
    void ExecuteF5();
    void ExecuteCtrlF5();
    void ExecuteCtrlF11();
    void ExecuteShiftF5();
    bool TemPermissaoCongelar() const;
    bool TemPermissaoDesCongelar() const;
    bool TemPermissaoCongelarDescongelar() const;
    bool TemVerbasCongeladasNoCalculo() const;
    void OnPopup();
    //! Shows or hides the auxiliary reference column (Ctrl+R, "Referência auxiliar").
    void AlternaRefAux();
    void AlternaVerbasZeradas();
    //! The detail rows under their items, on or off (Ctrl+T, "Detalhado"); nothing without detail rows.
    //! The INSS and competence views go off while it is on.
    void MostraDetalhe();
    //! The rows per competence under their items, on or off ("Detalhado por competência"); nothing
    //! without such rows. The INSS and detail views go off while it is on.
    void MostraDetalheCompetencia();
    //! The INSS band rows under the INSS items, on or off ("Detalhado INSS"); the detail view goes off.
    void MostraDetalheINSS();
    // The views' earlier names, kept for the screens that call them.
    void AlternaDetalhe() { MostraDetalhe(); }
    void AlternaDetalheINSS() { MostraDetalheINSS(); }
    void AlternaDetalheCompetencia() { MostraDetalheCompetencia(); }
    bool StatusDetalhe() const { return FStatusDetalhe; }
    bool StatusDetalheCompetencia() const { return FStatusDetalheCompetencia; }
    //! The INSS breakdowns of the grid's list (at most the normal and the 13th salary's), by item code.
    void PreparaINSSDetalhado();
    const std::map<std::string, TDetalheINSS> &DetalheINSS() const { return FDetalheINSS; }
    bool StatusDetalheINSS() const { return FStatusDetalheINSS; }
    //! Whether the employee contributes as a director or owner (BDCONTRCOL 1), asked once per employee.
    bool IsContribuinte();
    void OrigemDasVerbas();

    // --- detail and competence rows ---------------------------------------------------------------------
    //! The detail list from a data set of detail rows (BDCODVER, BDREFV, BDREFAUXV, BDVALV, the frozen
    //! flags, and when present the formulas, BDCOMPESP, BDORDEMDETALHE, BDNIVELDET and the CampoDetalhe
    //! column), completed from the register; nullptr does nothing. The rows are not rebuilt.
    void SetListaVerbasGridDetalhe(TDAOFactory *prDados);
    //! The competence list from the stored rows of a complementary payroll's months (BDREFFN or
    //! BDREFTOMADOR giving the month), then the rows are rebuilt.
    void SetListaVerbasGridDetalheCompetencia(TDAOFactory &prDados);
    void SetListaVerbasGridDetalheCompetencia(const TListaVerbasGrid &prLista);
    //! The detail list refilled from the detail rows on screen (empty while the detail view is off).
    TListaVerbasGrid &GetListaVerbasGridDetalhe();
    //! The competence list; with prCarregaDoGrid and the competence view on, refilled from its rows on
    //! screen (the clerk's edits), else as loaded.
    TListaVerbasGrid &GetListaVerbasGridDetalheCompetencia(bool prCarregaDoGrid);
    //! Empties the competence, main and detail lists (the rows stay until the next load).
    void LimpaListaVerbasGridDetalheCompetencia();
    //! Empties the detail list alone: a calculation made anew has no stored detail.
    void LimpaListaVerbasGridDetalhe() { FListaVerbasGridDetalhe.ClearGeral(); }

private:
    //! The earnings (true) or deductions of the main rows, summed in cents.
    double SomaLinhas(bool prProventos) const;
    enum class TCampo { RefAux, Ref, Valor };
    TComponent *FormDoGrid() const;
    TTela *FormPrivilegio() const;
    void ConstroiMenu();
    void AjustaColunas();
    //! The numeric mask with the grid's decimals, right-aligned in 12.
    std::string GetStrToMascara(double prValor) const;
    //! The hours mask ("220:30"), right-aligned in 12.
    std::string GetStrToMascaraHora(double prValor) const;
    void ExecutaCalculo(const TOnExecuteCalc &prEvento);
    void RegraR(TCampo prCampo, bool &prCongela, bool prPossuiFormula, const std::string &prPrefixo, bool prDeducao,
                bool prMedico);
    void AbreEditor(const std::string &prPrefixo, TCampo prCampo);
    bool LinhaComVerba(int prLinha) const { return Objects(prLinha) != nullptr; }
    //! The auxiliary reference, reference and value cells of a row from prNumeros: prItem's reference
    //! type and classification give the reference's form, prNumeros' own type and classification the
    //! value's column and form; prSufixo follows each non-empty text.
    void PreencheValores(std::vector<std::string> &prCelulas, const TVerbaGrid &prNumeros, const TVerbaGrid &prItem,
                         const std::string &prSufixo) const;
    //! The rows of the detail or competence view under an item (none while both are off).
    void InsereDetalhes(const TVerbaGrid &prItem, const std::string &prSufixo, int &prLinha, int &prLinhas);
    //! The register's data of a code copied into an item: descriptions, kinds, incidences, formulas, order.
    static void PreencheDoRegistro(TVerbaGrid &prVerba, const TDadosVerba &prDados);
    //! The register of the month for the codes of a data set's rows (BDCODVER), searchable by code.
    std::unique_ptr<TVerbasGridMGR> RegistroDosCodigos(TDAOFactory &prDados);
    //! The percentage in place of "1/3" in a one-third item's descriptions when it is not a third.
    static void DescricaoUmTerco(TVerbaGrid &prVerba);
    std::string FUltChaveContribuinte;
    bool PossuiFormulaRegistro(int prLinha, const char *prColuna) const;

    TListaVerbasGrid FListaVerbasGrid, FListaVerbasNaoGrid, FListaVerbasGridDetalhe, FListaVerbasGridDetalheCompetencia;
    bool FStatusRefAux = true;
    bool FStatusDetalhe = false, FStatusDetalheINSS = false, FStatusDetalheCompetencia = false;
    std::map<std::string, TDetalheINSS> FDetalheINSS;
    //! The band rows of a breakdown, as cells of the grid's columns (the item's suffix on each value).
    std::vector<std::vector<std::string>> AtualizaINSSDetalhado(const TDetalheINSS &prDetalhe,
                                                                const std::string &prSufixo);
    bool FGridVazio = true;
    bool FAlterouCalculo = false;
    int FLinhaAtual = 1, FColunaAtual = 1;
    std::string FAtualKeyParaEdit;
    bool FCongelaRefAux = false, FCongelaRef = false, FCongelaVal = false, FDescongelou = false;
    bool FPodeCalcular = true;
    bool FVerbasZeradas = true;
    bool FContribuinte = false;
    bool FCategoria102 = false;
    bool FEstaEditando = false;
    std::optional<TEditorVisao> FComponenteAtual;
    TMenuTela FMenuPopup;
    std::vector<std::vector<std::string>> FCells;      //!< [row][column]
    std::vector<std::unique_ptr<TVerbaGrid>> FObjetos; //!< the copy each row owns
};

} // namespace folha
