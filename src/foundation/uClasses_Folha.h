#pragma once
// Smaller shared classes of the payroll: the bases and values of the statutory deductions of one
// calculation, the worker-credit instalments a payroll discounts, the instalment information of a
// calculation, the history of cost-centre allocations, the descriptions of the payroll tables,
// the resource libraries and a few holders the host and the screens fill.
#include "foundation/uVerbaGrid.h"
#include "platform/Currency.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"
#include "platform/ombrel/uRHTypes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace folha {

//! A list of owned entries kept in the order of their text keys (ordinal, byte by byte), one
//! entry per key: adding a key already present leaves the list unchanged.
template <class T> class TListaOrdenada {
public:
    int Count() const { return int(FItens.size()); }
    //! Position of the key; -1 when absent.
    int IndexOf(const std::string &prChave) const {
        auto it = LowerBound(prChave);
        return it != FItens.end() && it->first == prChave ? int(it - FItens.begin()) : -1;
    }
    T *Find(const std::string &prChave) const {
        int i = IndexOf(prChave);
        return i < 0 ? nullptr : FItens[size_t(i)].second.get();
    }
    //! Inserts the entry under the key; false (and the entry freed) when the key is present.
    bool Insert(const std::string &prChave, std::unique_ptr<T> prItem) {
        auto it = LowerBound(prChave);
        if (it != FItens.end() && it->first == prChave)
            return false;
        FItens.insert(it, {prChave, std::move(prItem)});
        return true;
    }
    //! The entry at a position; raises "List index out of bounds (n)" outside the list.
    T *At(int prIndex) const { return FItens.at(Check(prIndex)).second.get(); }
    const std::string &Key(int prIndex) const { return FItens.at(Check(prIndex)).first; }
    //! Replaces the entry at a position (the former one is freed).
    void Put(int prIndex, std::unique_ptr<T> prItem) { FItens.at(Check(prIndex)).second = std::move(prItem); }
    void Clear() { FItens.clear(); }

private:
    using Par = std::pair<std::string, std::unique_ptr<T>>;
    typename std::vector<Par>::const_iterator LowerBound(const std::string &k) const {
        return std::lower_bound(FItens.begin(), FItens.end(), k,
                                [](const Par &p, const std::string &c) { return p.first < c; });
    }
    typename std::vector<Par>::iterator LowerBound(const std::string &k) {
        return std::lower_bound(FItens.begin(), FItens.end(), k,
                                [](const Par &p, const std::string &c) { return p.first < c; });
    }
    size_t Check(int i) const;
    std::vector<Par> FItens;
};

//! Raises the text lists' index error.
[[noreturn]] void ErroIndiceLista(int prIndex);

template <class T> size_t TListaOrdenada<T>::Check(int i) const {
    if (i < 0 || i >= Count())
        ErroIndiceLista(i);
    return size_t(i);
}

// --- bases of the statutory deductions -----------------------------------------------------------

//! Bases and values of one calculation. Suffixes: N the month's payroll, 13 the 13th salary, Fer
//! vacation, FeFol vacation paid within the payroll, Out other incomes.
class TBasesFolha {
public:
    Currency FSalarioBase;
    Currency FBaseINSSN, FValorINSSN, FBaseINSS13, FValorINSS13;
    Currency FBaseFGTSFeFol, FBaseFGTSN, FValorFGTSFeFol, FValorFGTSN, FBaseFGTSFer, FValorFGTSFer, FBaseFGTS13,
        FValorFGTS13;
    Currency FBaseIRN, FValorIRN, FBaseIRFer, FValorIRFer, FBaseIR13, FValorIR13;
    Currency FBaseSalFam, FValorSalFam, FBaseRais, FMaiorRemun;
    Currency FValorDepN, FValorDepFer, FValorDep13; //!< dependants' deductions
    Currency FBaseINSSFeFol, FValorINSSFeFol;
    Currency FBaseIROut;
    Currency FDebito, FCredito; //!< accounting totals
    Currency FValorIROut;
    //! Gross IR of the reduction rule.
    Currency FBaseIRBruta, FValorIRBruto, FReducaoIR, FBaseIR13Bruta, FValorIR13Bruto, FReducaoIR13, FBaseIRFerBruta,
        FValorIRFerBruto, FReducaoIRFer;

    void ZeraBasesFolha() { *this = TBasesFolha(); }
    //! Month and 13th, plus vacation in the payroll when asked.
    Currency SumBasesINSS(bool prSomaFeriasFolha) const;
    //! Month, vacation in the payroll and 13th, always.
    Currency SumValoresINSS() const;
    Currency SumBasesFGTS() const;
    Currency SumValoresFGTS() const;
    //! Month, vacation, 13th and other incomes.
    Currency SumBasesIR() const;
    //! Month, vacation and 13th: the IR of other incomes is not the payroll's.
    Currency SumValoresIR() const;
};

// --- worker-credit instalments -------------------------------------------------------------------

class TContratoParcelaCT {
public:
    int FCodParc = 0;    //!< loan code
    int FParcelaPI = 0;  //!< instalment number
    int FReferencia = 0; //!< YYYYMM
    Currency FValorParc;

    //! Reduces this instalment by the other's value, never below 0.
    void DiminuiValor(const TContratoParcelaCT &prOutro);
    //! Copies the four fields of the other into this one.
    void Assign(const TContratoParcelaCT &prOutro);
    void Clear() { *this = TContratoParcelaCT(); }
};

class TListaContratoParcelaCT {
public:
    //! "CT_" + loan + "_" + instalment, each zero-filled to 6 (loan 12, instalment 3: CT_000012_000003).
    static std::string GetChaveBusca(int prCodParc, int prParcela);
    //! The instalment to discount, created (value 0) when missing.
    TContratoParcelaCT *GetContratoPacela(int prCodParc, int prParcela);
    //! The amount already discounted, created (value 0) when missing.
    TContratoParcelaCT *GetContratoPacelaAcumula(int prCodParc, int prParcela);
    //! Reduces each instalment by what was already discounted of it.
    void AtribuiAcumulado();
    void Clear();
    //! The instalments to discount as a text table; nothing for an empty name.
    void SaveToFile(const std::string &prArquivo) const;
    std::vector<std::string> Linhas() const;

    TListaOrdenada<TContratoParcelaCT> FLista;        //!< instalments to discount
    TListaOrdenada<TContratoParcelaCT> FListaAcumula; //!< amounts already discounted
};

// --- instalment information of a calculation -----------------------------------------------------

class TInfoParcelamentoCalculoItems {
public:
    int FParcelaPI = 0;
    std::string FContrato, FBanco;
    Currency FValorPI, FValorDesc;
    void Clear() { *this = TInfoParcelamentoCalculoItems(); }
};

class TInfoParcelamentoCalculo {
public:
    //! A new empty item under the key. For a key already present the list keeps its entry and the
    //! item returned stays outside it (it lives as long as this object).
    TInfoParcelamentoCalculoItems *Add(const std::string &prChave);
    int Count() const { return FListaItems.Count(); }
    TInfoParcelamentoCalculoItems *GetItem(int prIndex) const { return FListaItems.At(prIndex); }
    void SetItem(int prIndex, std::unique_ptr<TInfoParcelamentoCalculoItems> prItem) {
        FListaItems.Put(prIndex, std::move(prItem));
    }
    void Clear();

    TListaOrdenada<TInfoParcelamentoCalculoItems> FListaItems;
    Currency FMaximoPossivel;   //!< the most that can be discounted
    std::string FDescricaoDesc; //!< description of the discount

private:
    std::vector<std::unique_ptr<TInfoParcelamentoCalculoItems>> FForaDaLista;
};

// --- allocation history --------------------------------------------------------------------------

class THistAlocacao_Reg {
public:
    TDateTime FDataIni, FHoraIni;
};

class THistAlocacao_Col {
public:
    int FCodEmp = 0, FCodCol = 0;
    //! The allocation starting at the date and time (keyed "yyyy/mm/dd.hh:mm"), created when missing.
    THistAlocacao_Reg *Add(TDateTime prDataIni, TDateTime prHoraIni);
    static std::string Chave(TDateTime prDataIni, TDateTime prHoraIni);
    TListaOrdenada<THistAlocacao_Reg> FListaAloc;
};

class THistAlocacao_CC {
public:
    int FPlanoCC = 0, FCodCC = 0;
    //! Finds or creates the employee (keyed "company.employee"), then the allocation; answers the employee.
    THistAlocacao_Col *Add(int prCodEmp, int prCodCol, TDateTime prDataIni, TDateTime prHoraIni);
    TListaOrdenada<THistAlocacao_Col> FListaCol;
};

//! Where employees worked, by cost centre (keyed "plan.centre", in text order) and start time.
class THistAlocacao {
public:
    //! Finds or creates the cost centre, the employee and the allocation; answers the cost centre.
    THistAlocacao_CC *Add(int prPlanoCC, int prCodCC, int prCodEmp, int prCodCol, TDateTime prDataIni,
                          TDateTime prHoraIni);
    void Clear() { FListaCC.Clear(); }
    int Count() const { return FListaCC.Count(); }
    THistAlocacao_CC *GetItem(int prIndex) const { return FListaCC.At(prIndex); }
    void SetItem(int prIndex, std::unique_ptr<THistAlocacao_CC> prItem) { FListaCC.Put(prIndex, std::move(prItem)); }
    TListaOrdenada<THistAlocacao_CC> FListaCC;
};

// --- table descriptions --------------------------------------------------------------------------

//! Descriptions of table names for messages (the components package's base).
class TNomeTabelas_JOV {
public:
    virtual ~TNomeTabelas_JOV() = default;
    //! The description of a table; the table name itself when none is known.
    virtual std::string Nome(const std::string &prTabela) const;
    //! Every (table, description) pair this class knows.
    virtual std::vector<std::pair<std::string, std::string>> ListaNomes() const { return {}; }
};

//! The HR package's descriptions (its own tables are not known to the payroll).
class TNomeTabelas_RH : public TNomeTabelas_JOV {};

class TNomeTabelas_Folha : public TNomeTabelas_RH {
public:
    //! The payroll tables' descriptions, the name compared trimmed and without regard to case;
    //! any other table goes to the HR package.
    std::string Nome(const std::string &prTabela) const override;
};

// --- resource libraries --------------------------------------------------------------------------

//! A resource library of the product, looked for in the folder "Dll" beside the executable.
class TDllImagens_Padrao_JOV {
public:
    virtual ~TDllImagens_Padrao_JOV() = default;
    std::string FDllName;
    std::string FDllPath;
    //! Found and usable; a missing library leaves it false and the screens go without its images.
    bool FDllHandle = false;
    //! Looks for the library; true when found.
    bool LoadDll();
    //! Folder of the running program ("" when unknown).
    static std::string PastaExecutavel();
};

class TDllImages_Folha : public TDllImagens_Padrao_JOV {
public:
    TDllImages_Folha();
    //! The process's one instance, created on first use.
    static TDllImages_Folha *DllImagens();
};

class TDllReport_Folha : public TDllImagens_Padrao_JOV {
public:
    TDllReport_Folha();
    static TDllReport_Folha *DllReport();
};

// --- holders -------------------------------------------------------------------------------------

class TObjTotalizador5002 : public TComponent {
public:
    explicit TObjTotalizador5002(TComponent *prOwner) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TObjTotalizador5002"; }
    std::string FCPF;
    int FReferencia = 0;
    int FCodigoEmpresa = 0;
};

class TOutrosRendimentosIsentos {
public:
    std::string FClassificacao;
    Currency FValor;
    std::string FDescricao;
};

class TEdit_Codigo_Search_JOV;
class TEdit_ColCon;
class TEdit_Date_Padrao_JOV;
class TComboBox_Padrao_JOV;

//! The selection controls of the benefits export screen (references; the screen owns them).
class TParametrosSelectBeneficios {
public:
    TEdit_Codigo_Search_JOV *FEdEmpresa = nullptr;
    TEdit_ColCon *FEdColcon = nullptr;
    TEdit_Date_Padrao_JOV *FDataInicial = nullptr;
    TEdit_Date_Padrao_JOV *FDataFinal = nullptr;
    TEdit_Date_Padrao_JOV *FDataCredito = nullptr;
    TComboBox_Padrao_JOV *FCbSitColab = nullptr;
    void Assign(const TParametrosSelectBeneficios &prOutro) { *this = prOutro; }
};

//! A pay item's register fields as the detail screens read them.
class TItensDetalheDAO {
public:
    int FCODVERBA = 0;
    std::string FDESCRICAOVERBA, FDESCREDUZIDAVERBA;
    TVerbaProvDesc FTIPOCODVERBA = TVerbaProvDesc::vpdOutrosProventos;
    TVerbaTipoRef FTIPOREFVERBA = TVerbaTipoRef::vtfValor;
    std::string FCLASSIFICACAOVERBA;
    bool FCONVERTEHORAS = false;
    TVerbaIncidencia FINCIDINSS = TVerbaIncidencia::viNao_Incide;
    TVerbaIncidencia FINCIDFGTS = TVerbaIncidencia::viNao_Incide;
    TVerbaIncidencia FINCIDIR = TVerbaIncidencia::viNao_Incide;
    bool FBASERAIS = false;
    TVerbaBaseSF FINCIDSALFAM = TVerbaBaseSF::vsfNao_Incide;
    bool FBASEPIS = false;
    std::string FFORMREFAUXILIAR, FFORMREFERENCIA, FFORMVALOR;
    std::string FDESCFORMREFAUX, FDESCFORMREF, FDESCFORMVAL;
    int FORDEMVERBA = 0;
};

class TListaDetalheDAO {
public:
    int Count() const { return int(FItens.size()); }
    TItensDetalheDAO *Add(std::unique_ptr<TItensDetalheDAO> prItem);
    //! Raises "List index is out of bound. (TListaDetalheDAO.GetItem)" outside the list.
    TItensDetalheDAO *GetItem(int prIndex) const;
    //! Raises "List index is out of bound. (TListaDetalheDAO.SetItem)" outside the list.
    void SetItem(int prIndex, std::unique_ptr<TItensDetalheDAO> prItem);
    void Clear() { FItens.clear(); }

private:
    std::vector<std::unique_ptr<TItensDetalheDAO>> FItens;
};

//! The pay items of one cost centre of a calculation's detail.
class TItemTPCCDetCalc {
public:
    TItemTPCCDetCalc(int prCodCentro, int prCodTPCC) : FCodCentro(prCodCentro), FCodTPCC(prCodTPCC) {}
    int FCodCentro = 0;
    int FCodTPCC = 0;
    TListaVerbasGrid FListaVerbas;
};

class TListaDetCalc {
public:
    int FCodEmp = 0, FCodCol = 0, FRefCalc = 0;
    int Count() const { return int(FItens.size()); }
    //! A new item of the cost centre, not yet in the list (AddObj puts it there).
    std::unique_ptr<TItemTPCCDetCalc> Add(int prCodCentro, int prCodTPCC) const;
    //! Appends an item; answers its position.
    int AddObj(std::unique_ptr<TItemTPCCDetCalc> prItem);
    //! Raises "List index is out of bound (TListaDetCalc.GetItem)" outside the list.
    TItemTPCCDetCalc *GetItem(int prIndex) const;
    //! Raises "List index is out of bound (TListaDetCalc.SetItem)" outside the list.
    void SetItem(int prIndex, std::unique_ptr<TItemTPCCDetCalc> prItem);
    //! The first item of the cost centre; nullptr when none.
    TItemTPCCDetCalc *GetCentroTPCC(int prCodCentro, int prCodTPCC) const;
    void Clear() { FItens.clear(); }

private:
    std::vector<std::unique_ptr<TItemTPCCDetCalc>> FItens;
};

} // namespace folha
