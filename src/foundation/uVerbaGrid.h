#pragma once
// A pay item as the calculation screens show and edit it, and the list of them. A screen fills
// the list from a calculation's items, the user freezes parts and types values, and the list goes
// back to a calculation, which keeps the frozen parts. Amounts here are reals: they are converted
// from the calculation's fixed-point amounts at this boundary.
#include "platform/ombrel/uRHTypes.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha {

class TVerbaCalc;
class TVerbasCalc;

class TVerbaGrid {
public:
    int FNaturezaRubrica = 0;          //!< eSocial nature of the item
    int FCodVerba = 0;                 //!< pay-item code
    double FReferenciaVerba = 0;       //!< reference
    double FReferenciaAuxVerba = 0;    //!< auxiliary reference
    double FValorVerba = 0;            //!< value
    double FValorIntegralVerba = 0;    //!< value for the whole month
    bool FIgnRefAuxiliarVerba = false; //!< auxiliary reference frozen: its formula is ignored, the typed value kept
    bool FIgnReferenciaVerba = false;  //!< reference frozen
    bool FIgnValorVerba = false;       //!< value frozen
    TVerbaProvDesc FTipoCodVerba = TVerbaProvDesc::vpdProvento; //!< earning or deduction
    TVerbaTipoRef FTipoRefVerba = TVerbaTipoRef::vtfValor;      //!< what the reference counts
    std::string FDescVerba;            //!< description
    std::string FDescReduzidaVerba;    //!< short description
    std::string FClassificacaoVerba;   //!< full dotted classification
    TVerbaIncidencia FIncidINSS = TVerbaIncidencia::viNao_Incide;
    TVerbaIncidencia FIncidFGTS = TVerbaIncidencia::viNao_Incide;
    TVerbaIncidencia FIncidIR = TVerbaIncidencia::viNao_Incide;
    bool FBaseRais = false;
    TVerbaBaseSF FIncidSalFam = TVerbaBaseSF::vsfNao_Incide;
    bool FBasePis = false;
    std::string FFormReferencia;       //!< reference formula
    std::string FFormRefAux;           //!< auxiliary-reference formula
    std::string FFormValor;            //!< value formula
    int FOrdemVerba = 0;               //!< display order
    std::string FDescFormRefAux;       //!< explanation of the last evaluation of the auxiliary reference
    std::string FDescFormRef;          //!< ... of the reference
    std::string FDescFormVal;          //!< ... of the value
    std::string FDetalheVerba;         //!< detail text
    int FOrdemDetalhe = 0;             //!< order among the details
    TOrVerba FOrVerba = TOrVerba::tovNenhum; //!< where the item came from
    bool FBaseVT = false;              //!< base of the transport voucher
    bool FBaseHE = false;              //!< base of overtime
    std::string FDescCompOrVerba;      //!< text completing the origin
    bool FMaiorRemuneracao = false;    //!< base of the highest remuneration
    std::set<std::string> FListaVerbaBase; //!< codes (as text, in text order) of the items making up this one's base
    int FReferenciaCalculo = 0;        //!< reference month the item was calculated for (YYYYMM)
    bool FDetalheCompetencia = false;  //!< the item details one competence
    int FRRA = 0;                      //!< mark of income received cumulatively (BDVERCALCRRA); 1 is marked
    bool FEstrangeiroNaoResidente = false;
    bool FAlteracaoInterna = false;    //!< changed by the calculation itself, not by the user
    int FNivelDetalhe = 0;             //!< detail level; read through GetNivelDet

    // The item's properties by the names the screens and the bases read them with.
    int NaturezaRubrica() const { return FNaturezaRubrica; }
    int CodVerba() const { return FCodVerba; }
    double ReferenciaVerba() const { return FReferenciaVerba; }
    double ReferenciaAuxVerba() const { return FReferenciaAuxVerba; }
    double ValorVerba() const { return FValorVerba; }
    double ValorIntegralVerba() const { return FValorIntegralVerba; }
    bool IgnRefAuxiliarVerba() const { return FIgnRefAuxiliarVerba; }
    bool IgnReferenciaVerba() const { return FIgnReferenciaVerba; }
    bool IgnValorVerba() const { return FIgnValorVerba; }
    TVerbaProvDesc TipoCodVerba() const { return FTipoCodVerba; }
    TVerbaTipoRef TipoRefVerba() const { return FTipoRefVerba; }
    const std::string &DescricaoVerba() const { return FDescVerba; }
    const std::string &DescReduzidaVerba() const { return FDescReduzidaVerba; }
    const std::string &ClassificacaoVerba() const { return FClassificacaoVerba; }
    TVerbaIncidencia IncidINSS() const { return FIncidINSS; }
    TVerbaIncidencia IncidFGTS() const { return FIncidFGTS; }
    TVerbaIncidencia IncidIR() const { return FIncidIR; }
    bool BaseRais() const { return FBaseRais; }
    TVerbaBaseSF IncidSalFam() const { return FIncidSalFam; }
    bool BasePis() const { return FBasePis; }
    const std::string &FormReferencia() const { return FFormReferencia; }
    const std::string &FormRefAuxiliar() const { return FFormRefAux; }
    const std::string &FormValor() const { return FFormValor; }
    int OrdemVerba() const { return FOrdemVerba; }
    const std::string &DetalheVerba() const { return FDetalheVerba; }
    int OrdemDetalhe() const { return FOrdemDetalhe; }
    TOrVerba OrigemVerba() const { return FOrVerba; }
    const std::set<std::string> &ListaVerbasBase() const { return FListaVerbaBase; }
    int ReferenciaCalculo() const { return FReferenciaCalculo; }
    int RRA() const { return FRRA; }

    //! Only vpdProvento (an "other earning" is not).
    bool GetProvento() const { return FTipoCodVerba == TVerbaProvDesc::vpdProvento; }
    //! Only vpdDesconto (an "other deduction" is not).
    bool GetDesconto() const { return FTipoCodVerba == TVerbaProvDesc::vpdDesconto; }
    bool Provento() const { return GetProvento(); }
    bool Desconto() const { return GetDesconto(); }
    //! The detail level; an unset level counts as 1.
    int GetNivelDet() const { return FNivelDetalhe > 0 ? FNivelDetalhe : 1; }
    int NivelDetalhe() const { return GetNivelDet(); }

    bool PossuiFormulaRefAuxiliar() const;
    bool PossuiFormulaReferencia() const;
    bool PossuiFormulaValor() const;
    //! The classification begins with the prefix (an empty prefix is true).
    bool ClaVer(const std::string &prPrefixo) const;
    //! The classification cut to its first 1, 5, 7 or 9 characters for levels 1 to 4; whole otherwise.
    std::string ClaVerNivel(int prNivel) const;
    bool IsVerbaINSS() const;
    //! Alimony item, by the alimony classifications of every calculation kind.
    bool IsVerbaPensao() const;
    //! Situation item of the group (false for paid leave, which has no classification of its own).
    bool IsVerbaDoGrupoDeSituacao(TGruPSit prGrupo) const;

    //! Copies every field of the other item except the detail order and the non-resident mark.
    void Assign(const TVerbaGrid &prOutra);
    //! Takes a calculated item, its amounts converted to reals; the detail order, the RRA mark and
    //! the non-resident mark stay as they were.
    void Assign(const TVerbaCalc &prVerba);
};

class TListaVerbasGrid {
public:
    TListaVerbasGrid() = default;
    TListaVerbasGrid(const TListaVerbasGrid &) = delete;
    TListaVerbasGrid &operator=(const TListaVerbasGrid &) = delete;

    //! Appends a new empty item and returns it.
    TVerbaGrid *Add();
    int Count() const { return int(FLista.size()); }
    //! Raises "Out of range: Get (TListaVerbasGrid)" outside 0..Count-1.
    TVerbaGrid *Get(int prIndex) const;
    TVerbaGrid *Items(int prIndex) const { return Get(prIndex); }
    //! Replaces the entry at the index (the former one is freed); raises "Out of range: Put (TListaVerbasGrid)".
    void Put(int prIndex, std::unique_ptr<TVerbaGrid> prVerba);
    //! Takes the entry out of the list and hands it to the caller.
    std::unique_ptr<TVerbaGrid> Delete(int prIndex);
    //! Takes out the first entry with the item's code, if any.
    std::unique_ptr<TVerbaGrid> Delete(const TVerbaGrid &prVerba);
    //! Index of the first entry with the item's code; -1 when none.
    int GetIndexVerba(const TVerbaGrid &prVerba) const;
    //! First entry with the code; nullptr when none.
    TVerbaGrid *GetVerba(int prCodVerba) const;
    //! First entry with the code and the reference month; nullptr when none.
    TVerbaGrid *GetVerbaComp(int prCodVerba, int prReferencia) const;
    //! Empties the list but keeps the entries with a frozen part (as copies, in their order).
    void Clear();
    //! Empties the list entirely.
    void ClearGeral();
    //! Keeps this list's frozen entries, then appends a copy of each of the other's.
    void Assign(const TListaVerbasGrid &prOutra);
    //! Becomes the calculation's items, converted, in their order (frozen entries are not kept).
    void Assign(const TVerbasCalc &prVerbas);

    //! Earnings before deductions (0 before 2, 1 before 3), then order, then code.
    void Ordena();
    //! As Ordena, then the detail order.
    void OrdenaDetalhe();
    void OrdenaVerba();
    void OrdenaDescVerba();
    void OrdenaOrigemVerba();
    void OrdenaDetalheCompetencia();

    //! Writes the list as a text table (UTF-8, one line per entry after the header); what was built
    //! is written even when a line fails, and the failure then passes to the caller.
    void SaveToFile(const std::string &prArquivo) const;
    //! The lines SaveToFile writes.
    std::vector<std::string> Linhas() const;

    auto begin() const { return FLista.begin(); }
    auto end() const { return FLista.end(); }

private:
    std::vector<std::unique_ptr<TVerbaGrid>> FLista;
};

} // namespace folha
