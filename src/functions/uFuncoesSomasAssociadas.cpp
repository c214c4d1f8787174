// "soverbasassociadas": what the listed pay items would be worth for the employee as the inclusion rules
// give them, level by level (union, company, job function, employee, cost centre), whether or not they
// are in the calculation: temporary items with the rules' formulas, less what the exclusion rules take
// away, evaluated integrally in a nested interpreter. The 13th-salary kinds count an item valid for part
// of the year in twelfths.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace folha {

namespace associadas {

std::string Texto(TDAOFactory &d, const char *prColuna) {
    return d.FindField(prColuna) >= 0 ? d.FN(prColuna).AsString() : std::string();
}

int Inteiro(TDAOFactory &d, const char *prColuna) {
    return d.FindField(prColuna) >= 0 ? d.FN(prColuna).AsInteger() : 0;
}

//! A formula read as a number (decimal point or comma); 0 when it is an expression.
Currency ComoNumero(const std::string &prFormula) {
    std::string texto = Trim(prFormula);
    std::replace(texto.begin(), texto.end(), ',', '.');
    return Currency::Parse(texto).value_or(Currency());
}

//! How a row's window meets the window of an item already listed.
enum class TJanela { Define, Amplia };

//! Copies a level row into the temporary list when its item is one of the listed codes.
void AplicaLinha(TDAOFactory &d, const std::vector<int> &prCodigos, TVerbasCalc &prLista, TOrVerba prOrigem,
                 TJanela prJanela) {
    const int codigo = d.FN("BDCODVER").AsInteger();
    if (std::find(prCodigos.begin(), prCodigos.end(), codigo) == prCodigos.end())
        return;
    const int ini = Inteiro(d, "BDDATAINI"), fim = Inteiro(d, "BDDATAFIM");
    TVerbaCalc *v = prLista.GetVerba(codigo);
    if (!v) {
        v = prLista.AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), prOrigem, "");
        v->wDataIniInt = ini, v->wDataFimInt = fim;
    } else if (prJanela == TJanela::Amplia) {
        v->wDataIniInt = std::min(v->wDataIniInt, ini);
        v->wDataFimInt = std::max(v->wDataFimInt, fim);
    } else {
        v->wDataIniInt = ini, v->wDataFimInt = fim;
    }
    if (const std::string f = Texto(d, "bdFORMULAREFAUX"); !Trim(f).empty())
        v->wFormRefAux = f;
    if (const std::string f = Texto(d, "bdFORMULAREF"); !Trim(f).empty())
        v->wFormRef = f;
    if (const std::string f = Texto(d, "bdFORMULAVAL"); !Trim(f).empty()) {
        v->SetwFormVal(f);
        v->wFormInt = f;
    }
}

//! Walks the rows of a level reader whose key columns hold the values given; its position is kept.
template <class F>
void ParaCadaLinha(TDAOFactory *prDao, const std::vector<const char *> &prColunas, const std::vector<int> &prValores,
                   F &&prFaz) {
    if (!prDao || prDao->IsEmpty())
        return;
    for (const char *c : prColunas)
        if (prDao->FindField(c) < 0)
            return;
    const int posicao = prDao->GetRecNo();
    for (prDao->First(); !prDao->Eof(); prDao->Next()) {
        bool chave = true;
        for (size_t i = 0; i < prColunas.size() && chave; ++i)
            chave = prDao->FN(prColunas[i]).AsInteger() == prValores[i];
        if (chave)
            prFaz(*prDao);
    }
    if (posicao > 0)
        prDao->SetRecNo(posicao);
}

//! Months of the item's window inside the calculation year, the end capped by the 13th's proportion.
int MesesNoAno(const TVerbaCalc &v, int prAno, int prMesCalc, TProporcAd13 prProporc) {
    int anoIni = v.wDataIniInt / 10000, mesIni = v.wDataIniInt / 100 % 100;
    if (anoIni < prAno)
        mesIni = 1;
    if (mesIni == 0)
        mesIni = 1;
    int mesFim = v.wDataFimInt / 100 % 100;
    if (mesFim == 0)
        mesFim = prMesCalc;
    if (prProporc == TProporcAd13::pa13_AteMesAtual)
        mesFim = std::min(mesFim, prMesCalc);
    else
        mesFim = std::min(mesFim, 12);
    return mesFim - mesIni + 1;
}

//! No window: a start before any real date together with an open end (the level views give an empty
//! start as 1900-01-01 and an empty end as 9999-12-31).
bool SemJanela(const TVerbaCalc &v) { return v.wDataIniInt <= 19000101 && v.wDataFimInt >= 99991231; }

} // namespace associadas

Currency TIntCalc::SOVerbasAssociadas(const TArgs &prArgs) {
    using namespace associadas;
    const std::vector<int> codigos = ArgsToCodes(prArgs);
    if (!FColCon || FColCon->Eof() || codigos.empty())
        return Currency();
    TCalculo &calc = *FColCon;
    std::unique_ptr<TVerbasCalc> lista(TVerbasCalc::Create(nullptr, FVerbasCalc ? FVerbasCalc->GetMgr() : nullptr));
    const int emp = GetCODEMP(), col = GetCODCOL();

    // union, company, job function and employee levels: the union sets the window, the others widen it
    ParaCadaLinha(calc.FDAOTVSSIND.get(), {"BDCODSINTRAB"}, {calc.GetCodSindicato()},
                  [&](TDAOFactory &d) { AplicaLinha(d, codigos, *lista, TOrVerba::tovEmp, TJanela::Define); });
    ParaCadaLinha(calc.FDAOTVSEMP.get(), {"BDCODEMP"}, {emp},
                  [&](TDAOFactory &d) { AplicaLinha(d, codigos, *lista, TOrVerba::tovEmp, TJanela::Amplia); });
    ParaCadaLinha(calc.FDAOTVSFUC.get(), {"BDCODPLAFUC", "BDCODTFUC"}, {calc.GetCodPlanoFuncao(), calc.GetCodFuncao()},
                  [&](TDAOFactory &d) { AplicaLinha(d, codigos, *lista, TOrVerba::tovFuc, TJanela::Amplia); });
    ParaCadaLinha(calc.FDAOTVSCOL.get(), {"BDCODEMP", "BDCODCOL"}, {emp, col},
                  [&](TDAOFactory &d) { AplicaLinha(d, codigos, *lista, TOrVerba::tovCol, TJanela::Amplia); });

    // cost-centre level
    const TTipoCalculoRH tipo = calc.GetTipoCalculo();
    const bool folhaNormal = tipo == TTipoCalculoRH::tcalcFolhaNormal ||
                             tipo == TTipoCalculoRH::tcalcFolhaComplementar || tipo == TTipoCalculoRH::tcalcRescisao;
    if (folhaNormal) {
        // Fixed amounts of several cost-centre rows of one item add up; an expression counts as 0.
        const int primeiro = FReferencia * 100 + 1, ultimo = FReferencia * 100 + DaysInMonth(FAnoCalc, FMesCalc);
        ParaCadaLinha(calc.FDAOTVSCUSTO.get(), {"BDCODEMP", "BDCODCOL"}, {emp, col}, [&](TDAOFactory &d) {
            const int codigo = d.FN("BDCODVER").AsInteger();
            if (std::find(codigos.begin(), codigos.end(), codigo) == codigos.end())
                return;
            TVerbaCalc *v = lista->GetVerba(codigo);
            if (!v)
                v = lista->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovCC,
                                    "");
            v->wDataIniInt = primeiro, v->wDataFimInt = ultimo;
            auto soma = [](const std::string &prAtual, const std::string &prLinha) {
                return (ComoNumero(prAtual) + ComoNumero(prLinha)).ToString(4);
            };
            if (const std::string f = Texto(d, "bdFORMULAREFAUX"); !Trim(f).empty())
                v->wFormRefAux = soma(v->wFormRefAux, f);
            if (const std::string f = Texto(d, "bdFORMULAREF"); !Trim(f).empty())
                v->wFormRef = soma(v->wFormRef, f);
            if (const std::string f = Texto(d, "bdFORMULAVAL"); !Trim(f).empty()) {
                v->SetwFormVal(soma(v->wFormVal(), f));
                v->wFormInt = v->wFormVal();
            }
        });
    } else {
        // The rows of the latest allocation up to the reference, treated as the company level.
        TSQLMGR::Emprestimo q;
        q->CommandText("select max(BDDATAENTRADA) BDDATAENTRADA from QRHF_EMP_TPREPFN where BDCODEMP = ? and "
                       "BDCODCOL = ? and BDREFENTRADA <= ? group by BDCODEMP, BDCODCOL",
                       {Variant(emp), Variant(col), Variant(FReferencia)});
        TDAOFactory *cc = calc.FDAOTVSCUSTO.get();
        if (!q->IsEmpty() && !q->FN("BDDATAENTRADA").IsNull() && cc && cc->FindField("BDDATAENTRADA") >= 0) {
            const TDateTime entrada = q->FN("BDDATAENTRADA").AsDateTime();
            ParaCadaLinha(cc, {"BDCODEMP", "BDCODCOL"}, {emp, col}, [&](TDAOFactory &d) {
                if (d.FN("BDDATAENTRADA").AsDateTime().DateNumber() == entrada.DateNumber())
                    AplicaLinha(d, codigos, *lista, TOrVerba::tovCC, TJanela::Amplia);
            });
        }
    }

    TVerbasCalc *temporaria = lista.get();
    calc.VerificaVerbasNao(temporaria, false);

    std::unique_ptr<TIntCalc> aninhado(CriaIntCalc());
    aninhado->FListaForm.Assign(FListaForm);
    aninhado->FVerbasCalc = lista.get();
    aninhado->FVerbasOutras = nullptr;
    struct Solta { // the nested interpreter and the averages mark go also when an evaluation fails
        TIntCalc &p;
        TCalculo &c;
        ~Solta() {
            p.FIntCalc = nullptr;
            c.FEstaCalculandoMedias = false;
        }
    } solta{*this, calc};
    const bool decimoTerceiro = FTipoFolha == TTipoCalculoRH::tcalcAdianta13 ||
                                FTipoFolha == TTipoCalculoRH::tcalc13Salario ||
                                FTipoFolha == TTipoCalculoRH::tcalcComplemento13;
    Currency total;
    for (int i = 0; i < lista->Count(); ++i) {
        TVerbaCalc *v = lista->GetItem(i);
        calc.FEstaCalculandoMedias = true;
        aninhado->CalculaVerba(v, 0, true, false);
        calc.FEstaCalculandoMedias = false;
        if (!v->wValorCalculado)
            continue;
        if (!decimoTerceiro || SemJanela(*v))
            total += v->wValor;
        else
            total += Arredonda(v->wValor * MesesNoAno(*v, FAnoCalc, FMesCalc, calc.FTipoProporcAd13) / 12, 2);
    }
    return total;
}

namespace {

const bool registradaSomasAssociadas = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSomas, "soma das verbas associadas",
    {
        {"soverbasassociadas", [](TIntCalc &p, TArgs &a) { return Variant(p.SOVerbasAssociadas(a)); }},
    });

using enum TTipoNome;
const bool descritosSomasAssociadas = TVocabulario::Instancia().DescreveNomes({
    {"soverbasassociadas", tnMoeda, -1, -1, "códigos de verba...",
     "valor das verbas dadas como as regras de inclusão as associam ao colaborador"},
});

} // namespace

} // namespace folha
