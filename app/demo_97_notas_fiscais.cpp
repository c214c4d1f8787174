// Demo section: the invoices of February 2026, one of each kind: the month's purchase of rural production
// from an individual producer, 10,000.00 (INSS 1.2 % = 120.00, RAT 0.1 % = 10.00, SENAR 0.2 % = 20.00:
// 150.00 of the rural-production report), an individual contributor's invoice of 2,500.00, and a work
// cooperative's invoice of 8,000.00 with 1.5 % withheld (120.00, net 7,880.00). Run again, the stored
// invoices are shown.
#include "Command.h"

#include "payroll/other/invoices/uLancamentoNFProdRuralDBMGR.h"
#include "payroll/other/invoices/uNotasFiscais.h"
#include "platform/ReferenciaTexto.h"

#include <cstdio>
#include <iostream>

namespace folha::app {
namespace demo_notas_fiscais {

// Stores one invoice of each kind for company 1, then prints what is stored. Nota fills the fields
// the three share, ShowNotasFiscais adds those of each kind, and Grava skips an invoice whose
// kind, company, month and number are already there. Other fields are not compared, so a changed
// value under the same number leaves the stored invoice as it was. The listing and the report are
// read back through NotasFiscais and RelatorioFunrural, not from the objects built here.
void Grava(const TNovaNotaFiscal &n) {
    for (const TNotaFiscal &g : NotasFiscais(n.Tipo, n.CodEmp))
        if (g.Referencia == n.Referencia && g.Numero == n.Numero)
            return;
    GravaNotaFiscal(n);
}

// The day must exist in February 2026, and valor must be a text that Currency::Parse accepts, such
// as 2500.00, since its result is dereferenced without a test.
TNovaNotaFiscal Nota(TTipoNotaFiscal tipo, const char *numero, int dia, const char *valor) {
    TNovaNotaFiscal n;
    n.Tipo = tipo;
    n.CodEmp = 1;
    n.Referencia = 202602;
    n.Numero = numero;
    n.Emissao = TDateTime::EncodeDate(2026, 2, dia);
    n.Valor = *Currency::Parse(valor);
    return n;
}

void ShowNotasFiscais() {
    TNovaNotaFiscal rural = Nota(TTipoNotaFiscal::ProdutorRural, "4521", 10, "10000.00");
    rural.Serie = "1";
    rural.CodTer = 1200;
    Grava(rural);
    TNovaNotaFiscal cont = Nota(TTipoNotaFiscal::Contribuinte, "88", 12, "2500.00");
    cont.CodTer = 1180;
    Grava(cont);
    TNovaNotaFiscal coop = Nota(TTipoNotaFiscal::Cooperativa, "3107", 20, "8000.00");
    // This kind is tied to a CodTpcc where the other two set CodTer, and it alone sets PercRet.
    coop.CodTpcc = 41;
    coop.PercRet = *Currency::Parse("1.5");
    Grava(coop);

    for (TTipoNotaFiscal t :
         {TTipoNotaFiscal::ProdutorRural, TTipoNotaFiscal::Contribuinte, TTipoNotaFiscal::Cooperativa})
        for (const TNotaFiscal &n : NotasFiscais(t, 1)) {
            // The query takes only kind and company, so invoices of other months are dropped here.
            if (n.Referencia != 202602)
                continue;
            // The cooperative's invoice shows NomeCentro, the other kinds NomeTer.
            const std::string quem = n.Tipo == TTipoNotaFiscal::Cooperativa ? n.NomeCentro : n.NomeTer;
            std::printf("  %-15s nota %-6s %s  %s valor %10s", TextoTipoNotaFiscal(t), n.Numero.c_str(),
                        MesAnoTexto(n.Referencia).c_str(), Coluna(quem, 52).c_str(), n.Valor.ToString(2).c_str());
            if (t == TTipoNotaFiscal::Cooperativa)
                std::printf("  retenção %s %%, líquido %s", n.PercRet.ToString(2).c_str(),
                            n.ValorLiquido.ToString(2).c_str());
            // The line break comes last because the cooperative's withholding and net continue the
            // same line.
            std::printf("\n");
        }
    // Equal first and last months limit the report to February. TipoNF 0 picks the PF message and
    // any other value the PJ one; the chosen string lives until printf returns, so its c_str()
    // stays valid.
    for (const TLinhaFunrural &l : RelatorioFunrural(1, 202602, 202602, false))
        std::printf("  Produção rural de %s (%s): INSS %s + RAT %s + SENAR %s = %s\n",
                    MesAnoTexto(l.Referencia).c_str(),
                    (l.TipoNF == 0 ? TLancamentoNFProdRuralMGR::GetMsgNFProdRuralPF()
                                   : TLancamentoNFProdRuralMGR::GetMsgNFProdRuralPJ())
                        .c_str(),
                    l.ValFpas.ToString(2).c_str(), l.ValRat.ToString(2).c_str(), l.ValTerc.ToString(2).c_str(),
                    l.Total.ToString(2).c_str());
    std::cout << "  (folha notas --tipo produtor-rural --consulta --json lista as notas; folha notas --funrural --de "
                 "202602 --ate 202602 o relatório)\n";
}

// Built during static initialisation, this object hands over the section's number, title and
// function, so nothing here calls ShowNotasFiscais directly.
RegisterDemoSection section{97, "Notas fiscais de 02/2026: produtor rural, contribuinte individual e cooperativa",
                            ShowNotasFiscais};

} // namespace demo_notas_fiscais
} // namespace folha::app
