#pragma once
// The tax-base breakdown in memory: a list of bases (INSS, FGTS, IRRF, ...) per tab of the consultation,
// each base a heading with its lines, one line per pay item (repeated codes accumulate), and the rules
// of their totals. Colours are the desktop's $00BBGGRR numbers; the view turns them into style tokens.
#include "platform/Currency.h"
#include "platform/ombrel/uRHTypes.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

using TColor = int;
//! Font styles as bits.
enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
constexpr TColor clWindow = int(0x80000005), clHighlight = int(0x80000009);
constexpr TColor clAzulCabecalho = 0xFF0000, clVermelhoTotal = 255, clCinza = 8421504;

//! A colour lightened towards white, as the heading and total rows draw their background.
struct TColor_JOV {
    TColor Cor = clHighlight;
    //! The colour at the transparency (0 the colour itself, 100 white), as a plain $00BBGGRR number.
    TColor Transparencia(int prPercentual) const;
};

//! One line of a base.
class TVerbaConsultaBase {
public:
    explicit TVerbaConsultaBase(TVerbasMGR *prDAOVerbas) : FDAOVerbas(prDAOVerbas) {}
    int FCodVer = 0;
    std::string FDescVer;
    TVerbaProvDesc FProvDescVer = TVerbaProvDesc::vpdOutrosProventos;
    TColor FCorVer = 0;
    int FFontStylesVer = 0;
    Currency FValorVer;
    TVerbasMGR *FDAOVerbas = nullptr; //!< borrowed
    bool FLiminar = false;
    bool FTemSitContr = false;
    std::string FValorMask;

    //! Whether the register has the line's code.
    bool FindVerba() const;
    //! The register's classification of the code cut at the level (1..4; whole otherwise); empty when absent.
    std::string ClaVerNivel(int prNivel) const;
};

//! One base: a heading row and its lines.
class TBaseConsultaBase {
public:
    explicit TBaseConsultaBase(TVerbasMGR *prDAOVerbas) : FDAOVerbas(prDAOVerbas) {}
    std::vector<std::unique_ptr<TVerbaConsultaBase>> FListaVerbas;
    int FId = 0;
    std::string FCaption, FDescricao;
    TColor FFontColor = 0;
    int FFontStyle = 0;
    TColor FBrushColor = clWindow;
    std::string FValor;
    TVerbasMGR *FDAOVerbas = nullptr;
    bool FDeveZerarTot = false;
    Currency FPercBase;
    bool FUsaDescontoSimplificado = false, FUsaDescontoSimplificadoDecimo = false;

    //! Always a new line.
    TVerbaConsultaBase *Add();
    //! The first line of the code, else a new one.
    TVerbaConsultaBase *Add(int prCodVer);
    //! The first line of the code with exactly the text, else a new one carrying it; code 0 always a new one.
    TVerbaConsultaBase *Add(int prCodVer, const std::string &prDesc);
    void Clear();
    int Count() const { return int(FListaVerbas.size()); }
    TVerbaConsultaBase *GetItem(int prIndex) const;
    void SetItem(int prIndex, std::unique_ptr<TVerbaConsultaBase> prVerba);
    TVerbaConsultaBase *Items(int prIndex) const { return GetItem(prIndex); }
    TVerbaConsultaBase *GetVerba(int prCodVer) const;
    TVerbaConsultaBase *GetVerbaDesc(int prCodVer, const std::string &prDesc) const;
    bool TemLiminar() const;
    bool TemSitContr() const;
    Currency GetTotal() const;
    //! The total with width 12 and 2 decimals; empty when 0.
    std::string GetTotalString() const;
    bool getUsaDescontoSimplificadoDecimo() const { return FUsaDescontoSimplificadoDecimo; }
};

//! The bases of one tab.
class TListaBasesConsultaBase {
public:
    explicit TListaBasesConsultaBase(TVerbasMGR *prDAOVerbas) : FDAOVerbas(prDAOVerbas) {}
    std::vector<std::unique_ptr<TBaseConsultaBase>> FListaBases;
    TVerbasMGR *FDAOVerbas = nullptr;
    bool FUsaDescontoSimplificado = false, FUsaDescontoSimplificadoDecimo = false;

    TBaseConsultaBase *Add();
    //! A new base at the index; at the end when the index is below 0 or beyond Count.
    TBaseConsultaBase *Insert(int prIndex);
    void Clear() { FListaBases.clear(); }
    int Count() const { return int(FListaBases.size()); }
    TBaseConsultaBase *GetItem(int prIndex) const;
    void SetItem(int prIndex, std::unique_ptr<TBaseConsultaBase> prBase);
    TBaseConsultaBase *Items(int prIndex) const { return GetItem(prIndex); }
    //! The first base of the identifier; nullptr when none.
    TBaseConsultaBase *GetItem_ID(int prId) const;
    //! Replaces the first base of the identifier; nothing when none has it.
    void SetItem_ID(int prId, std::unique_ptr<TBaseConsultaBase> prBase);
    //! By ascending identifier.
    void Sort();
    Currency GetTotal() const;
    std::string GetTotalString() const;
    bool TemLiminar() const;
    bool TemSitContr() const;
    bool GetUsaDescontoSimplificadoDecimo() const { return FUsaDescontoSimplificadoDecimo; }
};

//! How one row of a list view is drawn.
struct TBaseListView {
    TColor FFontColor = 0;
    int FFontStyle = 0;
    TColor FBrushColor = clWindow;
    std::string FVerba, FDescricao, FValor;
};

//! An amount with width 12 and 2 decimals ("    1.234,56"), as the lists show their values.
std::string MascaraBase(Currency prValor, int prTamanho = 12);

} // namespace folha
