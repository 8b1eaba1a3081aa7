<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi_FI">
<context>
    <name>Actions</name>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Uusi...</translation>
    </message>
    <message>
        <source>Create new file</source>
        <translation>Luo uusi tiedosto</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Avaa...</translation>
    </message>
    <message>
        <source>Open new file</source>
        <translation>Avaa toinen tiedosto</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Tallenna</translation>
    </message>
    <message>
        <source>Save the current file</source>
        <translation>Tallenna nykyinen tiedosto</translation>
    </message>
    <message>
        <source>&amp;Prev&amp;iew</source>
        <translation>&amp;Esikatselu</translation>
    </message>
    <message>
        <source>Preview file in browser</source>
        <translation>Esikatsele tiedostoa selaimessa</translation>
    </message>
    <message>
        <source>Copy to &amp;WWW</source>
        <translation>Kopioi &amp;WWW:hen</translation>
    </message>
    <message>
        <source>Copy all files to WWW</source>
        <translation>Kopioi kaikki tiedostot WWW:hen</translation>
    </message>
    <message>
        <source>&amp;Test demo</source>
        <translation>Testaa &amp;demo</translation>
    </message>
    <message>
        <source>Test if correctly moved to the WWW</source>
        <translation>Testaa, menivätkö tiedostot oikein WWW:hen</translation>
    </message>
    <message>
        <source>Stop hand-in</source>
        <translation>Keskeytä palautus</translation>
    </message>
    <message>
        <source>Stop the hand-in that runs</source>
        <translation>Keskeytä käynnissä oleva palautus</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Lopeta</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Lopeta ohjelma</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Kumoa</translation>
    </message>
    <message>
        <source>Undo last edit</source>
        <translation>Kumoa viimeisin muutos</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Leikkaa</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Leikkaa</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>K&amp;opioi</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopioi</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>L&amp;iitä</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Liitä</translation>
    </message>
    <message>
        <source>&amp;Insert separator line</source>
        <translation>Lisää &amp;erotinrivi</translation>
    </message>
    <message>
        <source>Insert new separator line</source>
        <translation>Lisää uusi erotinrivi</translation>
    </message>
    <message>
        <source>Add &amp;row</source>
        <translation>Lisää &amp;rivi</translation>
    </message>
    <message>
        <source>Add new row to the end of file</source>
        <translation>Lisää uusi rivi tiedoston loppuun</translation>
    </message>
    <message>
        <source>Delete line</source>
        <translation>Poista rivi</translation>
    </message>
    <message>
        <source>Delete current line</source>
        <translation>Poista nykyinen rivi</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Asetukset...</translation>
    </message>
    <message>
        <source>Show options dialog</source>
        <translation>Näytä asetukset</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Ensimmäinen</translation>
    </message>
    <message>
        <source>Move to first line</source>
        <translation>Siirry ensimmäiselle riville</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Edellinen</translation>
    </message>
    <message>
        <source>Move to previous line</source>
        <translation>Siirry edelliselle riville</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Seuraava</translation>
    </message>
    <message>
        <source>Move to next line</source>
        <translation>Siirry seuraavalle riville</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Viimeinen</translation>
    </message>
    <message>
        <source>Jump to last line</source>
        <translation>Siirry viimeiselle riville</translation>
    </message>
    <message>
        <source>&amp;View file</source>
        <translation>Näytä &amp;tiedosto</translation>
    </message>
    <message>
        <source>View selected file in separate window</source>
        <translation>Näytä valittu tiedosto omassa ikkunassaan</translation>
    </message>
    <message>
        <source>View &amp;toolbar</source>
        <translation>Näytä t&amp;yökalurivi</translation>
    </message>
    <message>
        <source>View &amp;user list</source>
        <translation>Näytä &amp;opiskelijalista</translation>
    </message>
    <message>
        <source>Next user</source>
        <translation>Seuraava opiskelija</translation>
    </message>
    <message>
        <source>Previous user</source>
        <translation>Edellinen opiskelija</translation>
    </message>
    <message>
        <source>View random user</source>
        <translation>Näytä satunnainen opiskelija</translation>
    </message>
    <message>
        <source>File font...</source>
        <translation>Tiedoston fontti...</translation>
    </message>
    <message>
        <source>Choose font for file view window</source>
        <translation>Valitse tiedostoikkunan fontti</translation>
    </message>
    <message>
        <source>Increase font size</source>
        <translation>Suurenna fonttia</translation>
    </message>
    <message>
        <source>Decrease font size</source>
        <translation>Pienennä fonttia</translation>
    </message>
    <message>
        <source>Toggle charset</source>
        <translation>Vaihda merkistö</translation>
    </message>
    <message>
        <source>Change between Ansi and OEM</source>
        <translation>Vaihda ANSI- ja OEM-merkistön välillä</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sisältö</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Tietoja...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Tiedosto</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Muokkaa</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Näytä</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>O&amp;hje</translation>
    </message>
</context>
<context>
    <name>CommandLineTool</name>
    <message>
        <source>Usage: plovane [FOLDER | /p | /u [INDEX]]
       plovane --check [LIST]
       plovane --files [--null] [LIST]
       plovane --demo-text [LIST]
       plovane --html [LIST]
       plovane --make-index [--force] FOLDER [OUT]
       plovane -h | --help | -v | --version

Without an option the window opens: on the list in the current folder, in FOLDER, in the
folder stored from the last run (/p), or with the user list of INDEX (/u). Qt&apos;s own
options for the window (-platform NAME, -style NAME, -reverse, ...) may come first.

The options read a demo list without a window. LIST is the list file, or a folder that
holds it; by default the configured list name (&quot;files.txt&quot;) in the current folder.
Answer file names are relative to the list&apos;s folder. Put -- before a LIST that begins
with &quot;--&quot;.
  --check       the title, each line&apos;s file, task and points, the files that do not
                exist, and the total; on stderr, each line whose task lacks its T
  --files       the listed answer files, one per line (--null: each ended by a NUL byte)
  --demo-text   the list&apos;s demo text as the hand-in commands use it (&quot;demo3&quot;), or an
                empty line when the list has no numbered title
  --html        the list as an HTML page, every file linked
  -h, --help    this text; -v, -V, --version: the program&apos;s version

--make-index writes the user list&apos;s index of FOLDER, OUT (by default FOLDER/index.html,
and always in FOLDER): a line for each subfolder that holds a demo list, named by the
first line of its name.txt or else by the folder, with the list&apos;s points, numbered in
the Finnish order of the names (letter case ignored; å, ä and ö after z).
Each student&apos;s link keeps the attributes it has in the index replaced (a group:
&lt;a href=&quot;tm/&quot; ryhma=r1&gt;). A file at OUT that --make-index did not write, or that was
changed since in anything else, is kept unless --force is given.

Exit status: 0 done, 1 some listed files do not exist (--check, --files) or some lists
or folders could not be taken in (--make-index, which says which), 2 the list cannot be
read, nothing was written or the arguments are wrong.
</source>
        <translation>Käyttö: plovane [KANSIO | /p | /u [HAKEMISTO]]
        plovane --check [LISTA]
        plovane --files [--null] [LISTA]
        plovane --demo-text [LISTA]
        plovane --html [LISTA]
        plovane --make-index [--force] KANSIO [TULOS]
        plovane -h | --help | -v | --version

Ilman valitsinta avautuu ikkuna: nykyisen kansion listalla, KANSIOn listalla,
edellisellä kerralla tallennetun kansion listalla (/p) tai HAKEMISTOn
opiskelijalistan kanssa (/u). Qt:n omat ikkunan valitsimet (-platform NIMI,
-style NIMI, -reverse, ...) voivat tulla ensin.

Valitsimet lukevat demolistan ilman ikkunaa. LISTA on listatiedosto tai kansio,
jossa se on; oletuksena asetusten listan nimi (&quot;files.txt&quot;) nykyisessä kansiossa.
Vastaustiedostojen nimet ovat suhteessa listan kansioon. Kirjoita -- ennen LISTAa,
joka alkaa merkeillä &quot;--&quot;.
  --check       otsikko, kunkin rivin tiedosto, tehtävä ja pisteet, tiedostot,
                joita ei ole, ja yhteispisteet; stderriin jokainen rivi, jonka
                tehtävästä puuttuu T
  --files       listan vastaustiedostot, yksi riville (--null: kunkin perään NUL-tavu)
  --demo-text   listan demoteksti niin kuin palautuskomennot sitä käyttävät
                (&quot;demo3&quot;), tai tyhjä rivi, kun listalla ei ole numeroitua otsikkoa
  --html        lista HTML-sivuna, jokaiseen tiedostoon linkki
  -h, --help    tämä teksti; -v, -V, --version: ohjelman versio

--make-index kirjoittaa KANSIOn opiskelijalistan hakemistosivun TULOKSEEN
(oletuksena KANSIO/index.html, ja aina KANSIOon): rivin kullekin alikansiolle,
jossa on demolista, nimettynä sen name.txt-tiedoston ensimmäisellä rivillä tai
muuten kansion nimellä, listan pisteineen, numeroituna nimien suomalaisessa
järjestyksessä (kirjainkoolla ei väliä; å, ä ja ö z:n jälkeen).
Kunkin opiskelijan linkki säilyttää määritteet, jotka sillä on korvattavalla
hakemistosivulla (ryhmä: &lt;a href=&quot;tm/&quot; ryhma=r1&gt;). TULOKSESSA oleva tiedosto,
jota --make-index ei kirjoittanut tai jota on sen jälkeen muutettu muultakin
osin, jätetään ennalleen, ellei --force ole annettu.

Paluuarvo: 0 valmis, 1 joitakin listan tiedostoja ei ole (--check, --files) tai
joitakin listoja tai kansioita ei voitu ottaa mukaan (--make-index, joka kertoo
mitkä), 2 listaa ei voi lukea, mitään ei kirjoitettu tai argumentit ovat väärin.
</translation>
    </message>
    <message>
        <source>plovane: cannot read %1: %2</source>
        <translation>plovane: tiedostoa %1 ei voi lukea: %2</translation>
    </message>
    <message>
        <source>plovane: %1 (see plovane --help)</source>
        <translation>plovane: %1 (katso plovane --help)</translation>
    </message>
    <message>
        <source>--make-index takes FOLDER and at most OUT</source>
        <translation>--make-index ottaa KANSION ja enintään TULOKSEN</translation>
    </message>
    <message>
        <source>plovane: %1 was not written by --make-index; kept (--force replaces it)</source>
        <translation>plovane: %1 ei ole --make-indexin kirjoittama; se jätettiin ennalleen (--force korvaa sen)</translation>
    </message>
    <message>
        <source>plovane: %1 was changed since --make-index wrote it, in more than the attributes of the students&apos; links; kept (--force replaces it)</source>
        <translation>plovane: %1 on muuttunut --make-indexin kirjoittamisen jälkeen muualtakin kuin opiskelijoiden linkkien määritteistä; se jätettiin ennalleen (--force korvaa sen)</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>tuntematon valitsin %1</translation>
    </message>
    <message>
        <source>unknown option %1 for %2</source>
        <translation>tuntematon valitsin %1 valitsimelle %2</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>%1 ei ota argumentteja</translation>
    </message>
    <message>
        <source>
The help page: %1
The hand-in programs (Plovane.bat, testaademo.bat): %2
</source>
        <translation>
Ohjesivu: %1
Palautusohjelmat (Plovane.bat, testaademo.bat): %2
</translation>
    </message>
    <message>
        <source>%1 reads one list, not %2</source>
        <translation>%1 lukee yhden listan, ei %2</translation>
    </message>
</context>
<context>
    <name>CommandTemplate</name>
    <message>
        <source>Command too long after expansion: &quot;%1&quot; gives more than %2 KiB.<byte value="xd"/>
Nothing was started.</source>
        <translation>Komento on liian pitkä, kun muuttujat on korvattu: &quot;%1&quot; on yli %2 KiB.<byte value="xd"/>
Mitään ei käynnistetty.</translation>
    </message>
</context>
<context>
    <name>HandIn</name>
    <message>
        <source>A hand-in is running already: wait for its end, or stop it first</source>
        <translation>Palautus on jo käynnissä: odota, että se päättyy, tai keskeytä se ensin</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ended with exit status %2:%3</source>
        <translation>&quot;%1&quot; päättyi paluuarvolla %2:%3</translation>
    </message>
    <message>
        <source>Hand-in stopped; nothing may have been copied</source>
        <translation>Palautus keskeytettiin; mitään ei ehkä kopioitu</translation>
    </message>
    <message>
        <source>Hand-in stopped:%1</source>
        <translation>Palautus keskeytettiin:%1</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>Cannot open the help page: no program to open it was found.<byte value="xd"/>
Install xdg-utils, or open this file in a web browser:<byte value="xd"/>
%1</source>
        <translation>Ohjesivua ei voi avata: sen avaavaa ohjelmaa ei löytynyt.<byte value="xd"/>
Asenna xdg-utils tai avaa tämä tiedosto verkkoselaimessa:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>MissingFiles</name>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 ja %2 muuta</translation>
    </message>
    <message>
        <source>%1 listed file does not exist: %2. Hand in anyway?</source>
        <translation>%1 listan tiedosto puuttuu: %2. Palautetaanko silti?</translation>
    </message>
    <message>
        <source>%1 listed files do not exist: %2. Hand in anyway?</source>
        <translation>%1 listan tiedostoa puuttuu: %2. Palautetaanko silti?</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Version %1</source>
        <translation>Versio %1</translation>
    </message>
    <message>
        <source>Version %1 (build %2)</source>
        <translation>Versio %1 (käännös %2)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Tietoja</translation>
    </message>
    <message>
        <source>Program to help copy demos to the WWW</source>
        <translation>Ohjelma demojen kopioimiseen WWW:hen</translation>
    </message>
    <message>
        <source>Free software under the GNU GPL, version 3 or later</source>
        <translation>Vapaa ohjelma, lisenssinä GNU GPL, versio 3 tai uudempi</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TCheckLimit</name>
    <message>
        <source>Not in range [%1,%2]</source>
        <translation>Ei välillä [%1,%2]</translation>
    </message>
</context>
<context>
    <name>TClassOverview</name>
    <message>
        <source>list cannot be read: %1</source>
        <translation>listaa ei voi lukea: %1</translation>
    </message>
    <message>
        <source>lines %1: %2 are read as comments; a task is written %3</source>
        <translation>rivit %1: %2 luetaan kommenteiksi; tehtävä kirjoitetaan %3</translation>
    </message>
</context>
<context>
    <name>TDemoList</name>
    <message>
        <source>File &quot;%1&quot; was changed by another program!<byte value="xd"/>
 Overwrite?</source>
        <translation>Toinen ohjelma on muuttanut tiedostoa &quot;%1&quot;!<byte value="xd"/>
 Kirjoitetaanko sen päälle?</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; exists!<byte value="xd"/>
 Overwrite?</source>
        <translation>Tiedosto &quot;%1&quot; on jo olemassa!<byte value="xd"/>
 Kirjoitetaanko sen päälle?</translation>
    </message>
    <message>
        <source>Can not read the file: %1<byte value="xd"/>
%2</source>
        <translation>Tiedostoa ei voi lukea: %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>%1 is %2</source>
        <translation>%1 on %2</translation>
    </message>
    <message>
        <source>%1 (cannot be read)</source>
        <translation>%1 (ei luettavissa)</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; was changed by another program!<byte value="xd"/>
 Read it again and drop the changes made here?</source>
        <translation>Toinen ohjelma on muuttanut tiedostoa &quot;%1&quot;!<byte value="xd"/>
 Luetaanko se uudelleen ja hylätään täällä tehdyt muutokset?</translation>
    </message>
    <message>
        <source>Can not save the file: %1<byte value="xd"/>
The list holds text that is not valid UTF-8</source>
        <translation>Tiedostoa ei voi tallentaa: %1<byte value="xd"/>
Listassa on tekstiä, joka ei ole kelvollista UTF-8:aa</translation>
    </message>
    <message>
        <source>Can not save the file: %1<byte value="xd"/>
%2</source>
        <translation>Tiedostoa ei voi tallentaa: %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; modified!<byte value="xd"/>
 Save?</source>
        <translation>Tiedostoa &quot;%1&quot; on muutettu!<byte value="xd"/>
 Tallennetaanko?</translation>
    </message>
    <message>
        <source>Only &quot;%1&quot; is allowed to open!</source>
        <translation>Vain tiedoston &quot;%1&quot; saa avata!</translation>
    </message>
    <message>
        <source>File must be in same disk with %1</source>
        <translation>Tiedoston pitää olla samalla levyllä kuin %1</translation>
    </message>
    <message>
        <source>File must be in same tree with %1</source>
        <translation>Tiedoston pitää olla samassa hakemistopuussa kuin %1</translation>
    </message>
    <message>
        <source>Directory names not allowed </source>
        <translation>Hakemistojen nimet eivät kelpaa </translation>
    </message>
    <message>
        <source>File name is not valid UTF-8</source>
        <translation>Tiedoston nimi ei ole kelvollista UTF-8:aa</translation>
    </message>
    <message>
        <source>File name cannot be written in the list (a line break or another control character, &quot;=&quot;, or blanks at its ends)</source>
        <translation>Tiedoston nimeä ei voi kirjoittaa listaan (siinä on rivinvaihto tai muu ohjausmerkki, &quot;=&quot; tai välilyöntejä alussa tai lopussa)</translation>
    </message>
</context>
<context>
    <name>TFormOptions</name>
    <message>
        <source>Options</source>
        <translation>Asetukset</translation>
    </message>
    <message>
        <source>User options</source>
        <translation>Käyttäjän asetukset</translation>
    </message>
    <message>
        <source>Admin options</source>
        <translation>Ylläpidon asetukset</translation>
    </message>
    <message>
        <source>T&amp;ype</source>
        <translation>T&amp;yyppi</translation>
    </message>
    <message>
        <source>Seletc the type of the meeting</source>
        <translation>Valitse tehtäväkerran tyyppi</translation>
    </message>
    <message>
        <source>Select number of meeting</source>
        <translation>Valitse tehtäväkerran numero</translation>
    </message>
    <message>
        <source>&amp;Demo nr</source>
        <translation>&amp;Demon nro</translation>
    </message>
    <message>
        <source>Plo&amp;vane</source>
        <translation>Plo&amp;vane</translation>
    </message>
    <message>
        <source>Text written to Vorna</source>
        <translation>Vornaan kirjoitettava teksti</translation>
    </message>
    <message>
        <source>Pa&amp;sswd</source>
        <translation>&amp;Salasana</translation>
    </message>
    <message>
        <source>Name of the extra directory </source>
        <translation>Piilohakemiston nimi </translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>P&amp;olku</translation>
    </message>
    <message>
        <source>Path to save the file</source>
        <translation>Polku, johon tiedosto tallennetaan</translation>
    </message>
    <message>
        <source>&amp;Course</source>
        <translation>&amp;Kurssi</translation>
    </message>
    <message>
        <source>Write the mnemonic for the course</source>
        <translation>Kirjoita kurssin tunnus</translation>
    </message>
    <message>
        <source>&amp;User</source>
        <translation>K&amp;äyttäjä</translation>
    </message>
    <message>
        <source>The user name in FTP transfer</source>
        <translation>Käyttäjätunnus FTP-siirrossa</translation>
    </message>
    <message>
        <source>&amp;Transfer mode</source>
        <translation>S&amp;iirtotapa</translation>
    </message>
    <message>
        <source>Put f here for FTP-transfer</source>
        <translation>Kirjoita tähän f FTP-siirtoa varten</translation>
    </message>
    <message>
        <source>Show wi&amp;zard</source>
        <translation>Näytä ve&amp;lho</translation>
    </message>
    <message>
        <source>Show wizard before new file</source>
        <translation>Näytä velho ennen uutta tiedostoa</translation>
    </message>
    <message>
        <source>Show &amp;options</source>
        <translation>Näytä &amp;asetukset</translation>
    </message>
    <message>
        <source>Show options before new file</source>
        <translation>Näytä asetukset ennen uutta tiedostoa</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automaattinen</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>Ki&amp;eli</translation>
    </message>
    <message>
        <source>The language of the windows; Automatic follows the desktop</source>
        <translation>Ikkunoiden kieli; Automaattinen seuraa työpöytää</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>Kieli vaihtuu, kun ohjelma käynnistetään seuraavan kerran.</translation>
    </message>
    <message>
        <source>&amp;Filename</source>
        <translation>Tiedosto&amp;nimi</translation>
    </message>
    <message>
        <source>Name to save the file</source>
        <translation>Nimi, jolla tiedosto tallennetaan</translation>
    </message>
    <message>
        <source>Co&amp;mmand</source>
        <translation>Ko&amp;mento</translation>
    </message>
    <message>
        <source>Command to execute for  filetransfer</source>
        <translation>Tiedostojen siirron komento</translation>
    </message>
    <message>
        <source>Prev&amp;iew command</source>
        <translation>&amp;Esikatselukomento</translation>
    </message>
    <message>
        <source>Command to execute for preview</source>
        <translation>Esikatselun komento</translation>
    </message>
    <message>
        <source>&amp;Test demo cmd</source>
        <translation>Demon testi&amp;komento</translation>
    </message>
    <message>
        <source>Command to execute for  testing transfer</source>
        <translation>Siirron testauksen komento</translation>
    </message>
    <message>
        <source>FT&amp;P cmd</source>
        <translation>&amp;FTP-komento</translation>
    </message>
    <message>
        <source>Command to execute for FTP file transfer</source>
        <translation>FTP-siirron komento</translation>
    </message>
    <message>
        <source>WWW-url</source>
        <translation>WWW-osoite</translation>
    </message>
    <message>
        <source>Base-URL for user things</source>
        <translation>Käyttäjien sivujen perusosoite</translation>
    </message>
    <message>
        <source>Courses</source>
        <translation>Kurssit</translation>
    </message>
    <message>
        <source>Separate possible cources by ,</source>
        <translation>Erota kurssit toisistaan pilkulla</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Store the user options and close</source>
        <translation>Tallenna käyttäjän asetukset ja sulje</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Tallenna</translation>
    </message>
    <message>
        <source>Store the user options and use them now; the dialog stays open</source>
        <translation>Tallenna käyttäjän asetukset ja ota ne käyttöön heti; ikkuna jää auki</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Palauta</translation>
    </message>
    <message>
        <source>Put every field back to what is stored; the dialog stays open</source>
        <translation>Palauta jokaiseen kenttään tallennettu arvo; ikkuna jää auki</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Put every field back as it was and close, storing nothing</source>
        <translation>Palauta kentät ennalleen ja sulje tallentamatta mitään</translation>
    </message>
</context>
<context>
    <name>TFormOverview</name>
    <message>
        <source>Overview</source>
        <translation>Yhteenveto</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Vie CSV...</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Kansio</translation>
    </message>
    <message>
        <source>%1
%2 claimed</source>
        <translation>%1
merkinnyt: %2</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Yhteensä</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Huomautus</translation>
    </message>
    <message>
        <source>Cannot write %1:<byte value="xd"/>
%2</source>
        <translation>Tiedostoa %1 ei voi kirjoittaa:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Vie CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-tiedostot (*.csv)</translation>
    </message>
</context>
<context>
    <name>TFormPlovane</name>
    <message>
        <source>txt (*.txt);;all (*)</source>
        <translation>txt (*.txt);;kaikki (*)</translation>
    </message>
    <message>
        <source>The task&apos;s number without the T: 1, a5, a range 1-3 or a list 2,4 (the list shows [T1:2])</source>
        <translation>Tehtävän numero ilman T-kirjainta: 1, a5, väli 1-3 tai luettelo 2,4 (listassa näkyy [T1:2])</translation>
    </message>
    <message>
        <source>Making the preview...</source>
        <translation>Tehdään esikatselua...</translation>
    </message>
    <message>
        <source>Preview done</source>
        <translation>Esikatselu valmis</translation>
    </message>
    <message>
        <source>Copying to WWW...</source>
        <translation>Kopioidaan WWW:hen...</translation>
    </message>
    <message>
        <source>Copy to WWW done</source>
        <translation>Kopiointi WWW:hen valmis</translation>
    </message>
    <message>
        <source>Testing demo...</source>
        <translation>Testataan demoa...</translation>
    </message>
    <message>
        <source>Test demo done</source>
        <translation>Demon testaus valmis</translation>
    </message>
    <message>
        <source>File&amp;name:</source>
        <translation>Tie&amp;dostonimi:</translation>
    </message>
    <message>
        <source>&amp;Task:</source>
        <translation>T&amp;ehtävä:</translation>
    </message>
    <message>
        <source>&amp;Points:</source>
        <translation>&amp;Pisteet:</translation>
    </message>
    <message>
        <source>&amp;Comment:</source>
        <translation>&amp;Kommentti:</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Rivi</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Yhteensä</translation>
    </message>
    <message>
        <source>Listed files that do not exist</source>
        <translation>Listan tiedostot, joita ei ole</translation>
    </message>
    <message>
        <source>Hand-in</source>
        <translation>Palautus</translation>
    </message>
    <message>
        <source>Name for the new file</source>
        <translation>Uuden tiedoston nimi</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Avaa</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>&quot;%1&quot; failed</source>
        <translation>&quot;%1&quot; epäonnistui</translation>
    </message>
    <message>
        <source>Hand-in stopped</source>
        <translation>Palautus keskeytettiin</translation>
    </message>
    <message>
        <source>%1 missing</source>
        <translation>%1 puuttuu</translation>
    </message>
    <message>
        <source>A hand-in is still running: %1. Stop it and close the window?</source>
        <translation>Palautus on vielä käynnissä: %1. Keskeytetäänkö se ja suljetaanko ikkuna?</translation>
    </message>
</context>
<context>
    <name>TFormUserList</name>
    <message>
        <source>Overview</source>
        <translation>Yhteenveto</translation>
    </message>
    <message>
        <source>Overview: %1</source>
        <translation>Yhteenveto: %1</translation>
    </message>
    <message>
        <source>Overview: %1, no group</source>
        <translation>Yhteenveto: %1, ei ryhmää</translation>
    </message>
    <message>
        <source>Overview: %1, group %2</source>
        <translation>Yhteenveto: %1, ryhmä %2</translation>
    </message>
    <message>
        <source>User list</source>
        <translation>Opiskelijalista</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Tiedosto</translation>
    </message>
    <message>
        <source>Click on &quot;File&quot; to choose the index file</source>
        <translation>Valitse hakemistosivu napsauttamalla sanaa &quot;Tiedosto&quot;</translation>
    </message>
    <message>
        <source>&amp;Sort</source>
        <translation>&amp;Järjestä</translation>
    </message>
    <message>
        <source>Sort by points</source>
        <translation>Järjestä pisteiden mukaan</translation>
    </message>
    <message>
        <source>&amp;Task</source>
        <translation>T&amp;ehtävä</translation>
    </message>
    <message>
        <source>Make index...</source>
        <translation>Tee hakemisto...</translation>
    </message>
    <message>
        <source>Make an index of the students&apos; folders in a folder</source>
        <translation>Tee hakemistosivu kansion opiskelijakansioista</translation>
    </message>
    <message>
        <source>Overview...</source>
        <translation>Yhteenveto...</translation>
    </message>
    <message>
        <source>Who claimed which task</source>
        <translation>Kuka merkitsi minkäkin tehtävän</translation>
    </message>
    <message>
        <source>Each once</source>
        <translation>Kukin kerran</translation>
    </message>
    <message>
        <source>Random picks nobody twice before everyone has been picked</source>
        <translation>Satunnainen valinta ei valitse ketään toista kertaa ennen kuin kaikki on valittu</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Satunnainen</translation>
    </message>
    <message>
        <source>Choose random student</source>
        <translation>Valitse satunnainen opiskelija</translation>
    </message>
    <message>
        <source>Cannot read the index file %1:<byte value="xd"/>
%2<byte value="xd"/>
The students read before the error are shown.</source>
        <translation>Hakemistosivua %1 ei voi lukea:<byte value="xd"/>
%2<byte value="xd"/>
Näkyvissä ovat ennen virhettä luetut opiskelijat.</translation>
    </message>
    <message>
        <source>Cannot read the index file %1:<byte value="xd"/>
%2</source>
        <translation>Hakemistosivua %1 ei voi lukea:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Avaa</translation>
    </message>
    <message>
        <source>%1 list could not be read:</source>
        <translation>%1 listaa ei voitu lukea:</translation>
    </message>
    <message>
        <source>%1 lists could not be read:</source>
        <translation>%1 listaa ei voitu lukea:</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>ja %1 muuta</translation>
    </message>
    <message>
        <source>No student to pick.</source>
        <translation>Ei opiskelijaa valittavaksi.</translation>
    </message>
    <message>
        <source>No student&apos;s list holds task %1.</source>
        <translation>Kenenkään opiskelijan listassa ei ole tehtävää %1.</translation>
    </message>
    <message>
        <source>Everyone has been picked: starting over</source>
        <translation>Kaikki on valittu: aloitetaan alusta</translation>
    </message>
    <message>
        <source>Make index of the folder</source>
        <translation>Tee kansion hakemistosivu</translation>
    </message>
    <message>
        <source>The file %1 was not made by &quot;Make index...&quot;.<byte value="xd"/>
Replace it with a new index? Each student&apos;s link keeps its attributes.</source>
        <translation>Tiedostoa %1 ei ole tehty toiminnolla &quot;Tee hakemisto...&quot;.<byte value="xd"/>
Korvataanko se uudella hakemistosivulla? Opiskelijoiden linkit säilyttävät määritteensä.</translation>
    </message>
    <message>
        <source>The file %1 was changed since &quot;Make index...&quot; made it, in more than the attributes of the students&apos; links (such as their groups).<byte value="xd"/>
Replace it with a new index? Each student&apos;s link keeps its attributes.</source>
        <translation>Tiedostoa %1 on muutettu sen jälkeen, kun &quot;Tee hakemisto...&quot; teki sen, muualtakin kuin opiskelijoiden linkkien määritteistä (kuten ryhmistä).<byte value="xd"/>
Korvataanko se uudella hakemistosivulla? Opiskelijoiden linkit säilyttävät määritteensä.</translation>
    </message>
    <message>
        <source>Cannot make the index of %1:<byte value="xd"/>
%2</source>
        <translation>Kansion %1 hakemistosivua ei voi tehdä:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>The index %1 is written, but:</source>
        <translation>Hakemistosivu %1 on kirjoitettu, mutta:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Kaikki</translation>
    </message>
</context>
<context>
    <name>TFormViewFile</name>
    <message>
        <source>File not found</source>
        <translation>Tiedostoa ei löydy</translation>
    </message>
    <message>
        <source>File view[*]</source>
        <translation>Tiedostonäkymä[*]</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Tallenna</translation>
    </message>
    <message>
        <source>Can not save the file: %1<byte value="xd"/>
%2</source>
        <translation>Tiedostoa ei voi tallentaa: %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; modified!<byte value="xd"/>
 Save?</source>
        <translation>Tiedostoa &quot;%1&quot; on muutettu!<byte value="xd"/>
 Tallennetaanko?</translation>
    </message>
</context>
<context>
    <name>TFormWizard</name>
    <message>
        <source>Plovane Velho</source>
        <translation>Plovane Velho</translation>
    </message>
    <message>
        <source>Kurssi</source>
        <translation>Kurssi</translation>
    </message>
    <message>
        <source>Tervetuloa käyttämään Plovane:tä.
Plovane on tarkoitettu demojen ja harjoitustyön 
siirtämiseksi verkkoon.

Valitse ensin opettajan kurssillesi antama tunnus.</source>
        <translation>Tervetuloa käyttämään Plovane:tä.
Plovane on tarkoitettu demojen ja harjoitustyön 
siirtämiseksi verkkoon.

Valitse ensin opettajan kurssillesi antama tunnus.</translation>
    </message>
    <message>
        <source>Tyyppi</source>
        <translation>Tyyppi</translation>
    </message>
    <message>
        <source>Ensin pitää valita minkälaisesta työstä on kyse.</source>
        <translation>Ensin pitää valita minkälaisesta työstä on kyse.</translation>
    </message>
    <message>
        <source>Valitse työn tyyppi</source>
        <translation>Valitse työn tyyppi</translation>
    </message>
    <message>
        <source>Valitse ensin jokin työn tyyppi.</source>
        <translation>Valitse ensin jokin työn tyyppi.</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>Sitten valitse monesko kerta.</source>
        <translation>Sitten valitse monesko kerta.</translation>
    </message>
    <message>
        <source>Monesko tehtäväkerta</source>
        <translation>Monesko tehtäväkerta</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Siirto voidaan tehdä joko kopioimalla tai FTP:llä.

Kopiointi toimii Lumeran koneisiin (suositus).
FTP-siirtoa tarvitaan muihin koneisiin.</source>
        <translation>Siirto voidaan tehdä joko kopioimalla tai FTP:llä.

Kopiointi toimii Lumeran koneisiin (suositus).
FTP-siirtoa tarvitaan muihin koneisiin.</translation>
    </message>
    <message>
        <source>Käytätkö FTP-siirtoa (muista, harvinainen!)</source>
        <translation>Käytätkö FTP-siirtoa (muista, harvinainen!)</translation>
    </message>
    <message>
        <source>Salasana</source>
        <translation>Salasana</translation>
    </message>
    <message>
        <source>Siirron kohdepaikan hakemisto kannattaa piilottaa muilta.  
Keksi hyvä &quot;leikkisalasana&quot;, jota kaverisi eivät ihan heti arvaa.
Salasanaan vain niitä merkkejä, jotka kelpaavat tiedoston nimeen.
Älä laita sellaista salasanaa, jota käytät oikeana salasanana,
sillä tämän salasanan turvallisuus ei ole 100%.</source>
        <translation>Siirron kohdepaikan hakemisto kannattaa piilottaa muilta.  
Keksi hyvä &quot;leikkisalasana&quot;, jota kaverisi eivät ihan heti arvaa.
Salasanaan vain niitä merkkejä, jotka kelpaavat tiedoston nimeen.
Älä laita sellaista salasanaa, jota käytät oikeana salasanana,
sillä tämän salasanan turvallisuus ei ole 100%.</translation>
    </message>
    <message>
        <source>Salasana ei voi olla tyhjä, sillä se on piilotetun hakemiston nimi.</source>
        <translation>Salasana ei voi olla tyhjä, sillä se on piilotetun hakemiston nimi.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Koska käytät FTP-siirtoa, sinun pitää kirjoittaa tarkkaan se kone ja 
URL joka on kotisivujesi juurihakemisto. Esimerkiksi:


</source>
        <translation>Koska käytät FTP-siirtoa, sinun pitää kirjoittaa tarkkaan se kone ja 
URL joka on kotisivujesi juurihakemisto. Esimerkiksi:


</translation>
    </message>
    <message>
        <source>Kotisivujesi juuri</source>
        <translation>Kotisivujesi juuri</translation>
    </message>
    <message>
        <source>Vorna</source>
        <translation>Vorna</translation>
    </message>
    <message>
        <source>Olet valmis aloittamaan Plovane:n käytön.  
Lue seuraava huolella ja paina sitten OK.
OK:n painamisen jälkeen raahaa tehtäviä files.txt-alueelle vaikkapa  
tiedostonhallinnasta. Merkitse kustakin tehtävästä tehtävän numero ja 
pistemäärä, paljonko tehtävästä ansaitset.

Muista kirjoittaa Vornan kohtaan Plovane seuraava teksti.  
Voit kopioida sen klikkaamalla leikepöydälle ja liimata 
sitten Vornassa Plovane-ruutuun.
</source>
        <translation>Olet valmis aloittamaan Plovane:n käytön.  
Lue seuraava huolella ja paina sitten OK.
OK:n painamisen jälkeen raahaa tehtäviä files.txt-alueelle vaikkapa  
tiedostonhallinnasta. Merkitse kustakin tehtävästä tehtävän numero ja 
pistemäärä, paljonko tehtävästä ansaitset.

Muista kirjoittaa Vornan kohtaan Plovane seuraava teksti.  
Voit kopioida sen klikkaamalla leikepöydälle ja liimata 
sitten Vornassa Plovane-ruutuun.
</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>HT</source>
        <translation>HT</translation>
    </message>
    <message>
        <source>Olet valmis aloittamaan Plovane:n käytön. Raahaa 
harjoitustyöhön kuuluvia tehtäviä seuraavana tulevalle alueelle 
vaikkapa tiedostonhallinnasta.  </source>
        <translation>Olet valmis aloittamaan Plovane:n käytön. Raahaa 
harjoitustyöhön kuuluvia tehtäviä seuraavana tulevalle alueelle 
vaikkapa tiedostonhallinnasta.  </translation>
    </message>
    <message>
        <source>Minun sähköpostiosoite on eri muotoa</source>
        <translation>Minun sähköpostiosoite on eri muotoa</translation>
    </message>
</context>
<context>
    <name>TFrameWizard</name>
    <message>
        <source>Edellinen</source>
        <translation>Edellinen</translation>
    </message>
    <message>
        <source>Palaa edelliselle sivulle</source>
        <translation>Palaa edelliselle sivulle</translation>
    </message>
    <message>
        <source>Seuraava</source>
        <translation>Seuraava</translation>
    </message>
    <message>
        <source>Siirry seuraavalle sivulle</source>
        <translation>Siirry seuraavalle sivulle</translation>
    </message>
    <message>
        <source>Peruuta</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Lopeta Velhon käyttö</source>
        <translation>Lopeta Velhon käyttö</translation>
    </message>
</context>
<context>
    <name>TIndexWriter</name>
    <message>
        <source>did not read %1: it is a link (the folder&apos;s name is written)</source>
        <translation>tiedostoa %1 ei luettu: se on linkki (kirjoitetaan kansion nimi)</translation>
    </message>
    <message>
        <source>cannot read the folder %1: %2</source>
        <translation>kansiota %1 ei voi lukea: %2</translation>
    </message>
    <message>
        <source>skipped a folder whose name holds a line break or a double quote, or is not UTF-8: %1</source>
        <translation>ohitettiin kansio, jonka nimessä on rivinvaihto tai lainausmerkki tai joka ei ole UTF-8:aa: %1</translation>
    </message>
    <message>
        <source>cannot read all of the folder %1: %2</source>
        <translation>kansiota %1 ei voi lukea kokonaan: %2</translation>
    </message>
    <message>
        <source>cannot look into the folder %1: %2 (0 points written)</source>
        <translation>kansioon %1 ei pääse: %2 (kirjoitettiin 0 pistettä)</translation>
    </message>
    <message>
        <source>cannot read %1: %2 (0 points written)</source>
        <translation>tiedostoa %1 ei voi lukea: %2 (kirjoitettiin 0 pistettä)</translation>
    </message>
    <message>
        <source>the index must lie in %1, where the user list looks for the students&apos; folders</source>
        <translation>hakemistosivun pitää olla kansiossa %1, josta opiskelijalista etsii opiskelijoiden kansiot</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>tiedostoa %1 ei voi kirjoittaa: %2</translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation>Tiedostoon %1 ei voi kirjoittaa: %2</translation>
    </message>
    <message>
        <source>the section or key name cannot be stored</source>
        <translation>osion tai avaimen nimeä ei voi tallentaa</translation>
    </message>
    <message>
        <source>the file is locked by another program</source>
        <translation>toinen ohjelma on lukinnut tiedoston</translation>
    </message>
</context>
<context>
    <name>TIniReadOrder</name>
    <message>
        <source>%1
Stop showing errors?</source>
        <translation>%1
Lopetetaanko virheiden näyttäminen?</translation>
    </message>
    <message>
        <source>Settings could not be saved to %1</source>
        <translation>Asetuksia ei voitu tallentaa tiedostoon %1</translation>
    </message>
</context>
<context>
    <name>TListFile</name>
    <message>
        <source>a folder, not a list file</source>
        <translation>kansio, ei listatiedosto</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>ei tavallinen tiedosto</translation>
    </message>
    <message>
        <source>not a text file</source>
        <translation>ei tekstitiedosto</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is read as a comment; a task is written %3</source>
        <translation>rivi %1: &quot;%2&quot; luetaan kommentiksi; tehtävä kirjoitetaan %3</translation>
    </message>
</context>
<context>
    <name>TOptionButton</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Tallenna</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Palauta</translation>
    </message>
</context>
<context>
    <name>TStartedCommand</name>
    <message>
        <source>%1 is not executable</source>
        <translation>%1 ei ole suoritettava</translation>
    </message>
    <message>
        <source>the command line is empty</source>
        <translation>komentorivi on tyhjä</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 on kansio</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>tiedostoa ei ole</translation>
    </message>
    <message>
        <source>no such program in the working folder, on PATH or in %1</source>
        <translation>ohjelmaa ei ole työkansiossa, PATHissa eikä kansiossa %1</translation>
    </message>
    <message>
        <source>Nothing to start: the command line is empty</source>
        <translation>Ei mitään käynnistettävää: komentorivi on tyhjä</translation>
    </message>
    <message>
        <source>Can not start %1: %2</source>
        <translation>Ohjelmaa %1 ei voi käynnistää: %2</translation>
    </message>
    <message>
        <source>the working folder %1 does not exist</source>
        <translation>työkansiota %1 ei ole</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>plovane: cannot open the display %1 (%2)</source>
        <translation>plovane: näyttöä %1 ei voi avata (%2)</translation>
    </message>
    <message>
        <source>plovane: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)</source>
        <translation>plovane: ei näyttöä, jolle ikkunan voisi näyttää (DISPLAY ja WAYLAND_DISPLAY puuttuvat)</translation>
    </message>
</context>
</TS>
