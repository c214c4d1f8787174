// What a SEFIP export leaves beside its files: the FGTS guide of every company block of the files with
// FGTS to collect, in the tax-export registry (its key goes to the company's data set), and the rows of
// the SEFIP reports: company and takers, employees with their registration data, movements.
#include "platform/ombrel/uEXPORTACAOIMPOSTOSMGR.h"
#include "platform/ombrel/uExpSefipMGR.h"
#include "returns/uControlRegistroGeral.h"
#include "returns/uExportacaoSefipCampos.h"
#include "returns/uExportacaoSefipDBMGR.h"

#include <map>

namespace folha {

using namespace sefip;

// Records one registry entry per company block with a guide value above zero. A company that
// appears in two of the files gets two InsertImposto calls, and BDCHAVEDARF keeps the key of the
// last one. It has to run before GravaInfRDE, which copies BDCHAVEDARF into the report rows.
void TExportacaoSefipDBMGR::pGravaExportacaoImp(TControlRegistroGeral *pArquivos) {
    if (!pArquivos || !FExpImpostos)
        return;
    TEXPORTACAOIMPOSTOSMGR &imp = *FExpImpostos;
    imp.FCODImp = FCodImp ? FCodImp->BDCODIMP : 0;
    imp.CarregaDaoCadImposto();
    FClientEmpresas->SetIndexFieldNames("BDCODEMP");
    for (const auto &[chave, arquivo] : pArquivos->ListaArquivos()) {
        if (!Trim(arquivo.FModalidadeS).empty())
            continue; // modality 1 or 9: no FGTS to collect
        for (const auto &[codigo, empresa] : arquivo.FListaEmpresas) {
            // The comparison is strict: a guide of 0.00 or a negative one is skipped, and 0.01 is
            // recorded.
            if (!(Currency() < empresa.wValorGuia))
                continue;
            // InsertImposto receives just the base, the value and the workers; company, tax,
            // reference and type reach it through these setters, so they are set again for each
            // company before the call.
            imp.SetCODEMPAux(empresa.wCodEmp);
            imp.SetCODIMPAux(imp.FCODImp);
            imp.SetREFEREAux(GetReferencia());
            imp.SetREFCOMPAux(FRefPagamento ? FRefPagamento->AnoMes() : 0);
            // An ItemIndex below zero (nothing chosen) counts as type 0, as does a missing
            // control.
            imp.SetTIPOAux(FTipo ? std::max(FTipo->ItemIndex, 0) : 0);
            imp.SetTipoCalc(FTipo ? std::max(FTipo->ItemIndex, 0) : 0);
            // Without a payment date the entry carries 1 January 1900 in its place.
            imp.SetDataPgto(FPagFGTS && !FPagFGTS->IsEmpty() ? FPagFGTS->Date() : TDateTime::EncodeDate(1900, 1, 1));
            const int guia = imp.InsertImposto(empresa.wBaseGuia, empresa.wValorGuia, empresa.wListaColaboradores);
            // The key is written back when the company has a row in the data set; otherwise the
            // entry stays in the registry and no row refers to it.
            if (FClientEmpresas->SearchKey("BDCODEMP", {Variant(empresa.wCodEmp)})) {
                FClientEmpresas->Edit();
                FClientEmpresas->FN("BDCHAVEDARF") = Variant(guia);
                FClientEmpresas->Post();
            }
        }
    }
    imp.CommitDados();
}

// Posts one row per company with an empty inscription, then one row per taker of that company with
// the taker's inscription. Both calls pass the same thirteen values in the same order, so a column
// added to one must be added to the other.
void TExportacaoSefipDBMGR::GravaInfRDE() {
    TExpSefipMGR &rde = *FDAOExpSefip;
    rde.PrepareScript();
    const int modalidade = FModalidade ? std::max(FModalidade->ItemIndex, 0) : 0;
    const int imposto = FCodImp ? FCodImp->BDCODIMP : 0;
    FClientTomador->SetIndexFieldNames(iCODTPCC);
    for (FClientEmpresas->First(); !FClientEmpresas->Eof(); FClientEmpresas->Next()) {
        TSQLMGR &e = *FClientEmpresas;
        const int emp = e.FN("BDCODEMP").AsInteger();
        // The first search just tests that the company exists in that set; the second also places
        // FClientValEmpresas on the row whose bases and FGTS values are posted below. A company
        // absent from either set gets no rows, and neither do its takers.
        if (!FClientEmpresasContador->SearchKey("BDCODEMP", {Variant(emp)}) ||
            !FClientValEmpresas->SearchKey("BDCODEMP", {Variant(emp)}))
            continue;
        const Variant fpas = e.FN("BDCODFPAS").Value(), simples = e.FN("bdsimplesgps").Value(),
                      darf = e.FN("BDCHAVEDARF").Value(), nome = e.FN("BDNOMREDUZEMP").Value();
        rde.PostScript({Variant(emp), Variant(GetReferencia()), fpas, Variant(FCodRec), simples, Variant(imposto), darf,
                        Variant(modalidade), nome, Variant(std::string()), FClientValEmpresas->FN("BDBASE8").Value(),
                        FClientValEmpresas->FN("BDBASE2").Value(),
                        Variant(FClientValEmpresas->FN("BDVALORFGTS").AsCurrency() +
                                FClientValEmpresas->FN("BDVALORFGTSCS").AsCurrency())});
        // The takers of the company, in the order of their inscriptions.
        TSQLMGR &t = *FClientTomador;
        // The whole taker set is walked again for each company and filtered by BDCODEMP.
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FN("BDCODEMP").AsInteger() != emp)
                continue;
            // A taker code of 0 means the company stands as its own taker, so its CNPJ is posted
            // instead of the inscription stored in the taker row.
            const std::string insc =
                t.FN("BDCODTPCC").AsInteger() != 0 ? t.FN("bdCEICNPJ").AsString() : e.FN("bdcnpjemp").AsString();
            rde.PostScript({Variant(emp), Variant(GetReferencia()), fpas, Variant(FCodRec), simples, Variant(imposto),
                            darf, Variant(modalidade), nome, Variant(insc), t.FN("BDBASE8").Value(),
                            t.FN("BDBASE2").Value(), t.FN("BDVALORGUIA").Value()});
        }
    }
    rde.CommitScript();
}

void TExportacaoSefipDBMGR::GravaInfRDT() {
    if (!TemClientColaboradores())
        return;
    // The states arrive as abbreviations ("SC"): their codes, read once.
    std::map<std::string, int> ufs;
    TSQLMGR tuf(nullptr);
    tuf.CommandText("select BDCODUF, BDSIGLAUF from TUF");
    for (tuf.First(); !tuf.Eof(); tuf.Next())
        ufs[UpperCase(Trim(tuf.FN("BDSIGLAUF").AsString()))] = tuf.FN("BDCODUF").AsInteger();
    // A nonzero number is taken as the state code itself; other text is looked up as an
    // abbreviation, trimmed and in capitals, so " sc " finds "SC". An unknown state gives 0.
    const auto CodigoUF = [&](const std::string &prUF) {
        const int n = Inteiro(prUF);
        if (n != 0)
            return n;
        const auto it = ufs.find(UpperCase(Trim(prUF)));
        return it == ufs.end() ? 0 : it->second;
    };
    TExpSefip_ColMGR &rdt = *FDAOExpSefipCol;
    rdt.PrepareScript();
    rdt.FGravaEnderecos = !DecimoTerceiro();
    for (FClientColaboradores->First(); !FClientColaboradores->Eof(); FClientColaboradores->Next()) {
        TSQLMGR &c = *FClientColaboradores;
        const std::string cat = Trim(c.FN("BDCATEGORIA").AsString());
        const int categoria = cat.empty() ? 0 : Inteiro(cat);
        std::string ctps, serie;
        int uf = 0;
        // Category 5 skips this block and is posted with an empty card number and series and state
        // 0.
        if (categoria != 5) {
            const std::string num = Digitos(c.FN("BDCTPS").AsString()), ser = Digitos(c.FN("BDSERIECT").AsString());
            if (num.empty() && ser.empty()) {
                // A digital work card: the CPF's first seven digits and its next four as the series.
                const std::string cpf = Digitos(c.FN("BDCPFCOL").AsString());
                // CPF digits 12345678901 give the number 1234567 and pass 8901 on as the series.
                // The size test matters because substr(7, 4) throws on a string shorter than seven
                // characters.
                ctps = cpf.substr(0, 7);
                serie = ConfiguraSerieCT(ctps, cpf.size() > 7 ? cpf.substr(7, 4) : std::string());
                // BDUFEMP is tried before BDUFMAT, and the first code from 1 to 27 (the Brazilian
                // states and the Federal District) wins. If neither fits, the state stays 0.
                for (const char *campo : {"BDUFEMP", "BDUFMAT"}) {
                    const int u = c.FN(campo).IsNull() ? 0 : CodigoUF(c.FN(campo).AsString());
                    if (u >= 1 && u <= 27) {
                        uf = u;
                        break;
                    }
                }
            } else {
                // At least one of number and series has digits here. A blank number is posted as
                // "0", while a blank series stays empty and does not go through ConfiguraSerieCT.
                ctps = Trim(c.FN("BDCTPS").AsString()).empty() ? std::string("0") : num;
                serie = Trim(c.FN("BDSERIECT").AsString()).empty() ? std::string() : ConfiguraSerieCT(num, ser);
                uf = c.FN("BDCODUF").IsNull() ? 0 : c.FN("BDCODUF").AsInteger();
            }
        }
        // The values go by position, with no column names, so their order is part of the contract
        // with PostScript.
        rdt.PostScript({c.FN("BDCODEMP").Value(),
                        c.FN("BDCODCOL").Value(),
                        Variant(GetReferencia()),
                        Variant(categoria),
                        Variant(uf),
                        Variant(ctps),
                        Variant(serie),
                        c.FN("BDDSERIECT").Value(),
                        c.FN("BDNOME").Value(),
                        c.FN("BDPIS").Value(),
                        c.FN("BDCTAFGTSCOL").Value(),
                        c.FN("BDADM").Value(),
                        c.FN("BDDATAOPCAO").Value(),
                        c.FN("BDDATANASC").Value(),
                        c.FN("BDBFGTS").Value(),
                        c.FN("BDLOGRCOL").Value(),
                        c.FN("BDENDCOL").Value(),
                        c.FN("BDCOMPLCOL").Value(),
                        c.FN("BDBAICOL").Value(),
                        c.FN("BDCEPCOL").Value(),
                        c.FN("BDNUMCOL").Value(),
                        c.FN("BDCODCID").Value()});
    }
    rdt.CommitScript();
    // The 13th salary export ends here with its worker rows already committed; movements are
    // posted for the other exports, when a situation set exists.
    if (DecimoTerceiro() || !FClientSituacao)
        return;
    TExpSefip_MovMGR &mov = *FDAOExpSefipMov;
    mov.PrepareScript();
    for (FClientSituacao->First(); !FClientSituacao->Eof(); FClientSituacao->Next()) {
        TSQLMGR &s = *FClientSituacao;
        const std::string motivo = Trim(s.FN("BDMOTIVO").AsString());
        if (motivo == "T1" || motivo == "T2")
            continue; // the intermittent work runs are no movement of the report
        // The SEFIP movement code (the situation's motive): what the report prints.
        mov.PostScript({s.FN("BDCODEMP").Value(), s.FN("BDCODCOL").Value(), Variant(GetReferencia()), Variant(motivo),
                        s.FN("BDDATASTR").Value()});
    }
    mov.CommitScript();
}

} // namespace folha
