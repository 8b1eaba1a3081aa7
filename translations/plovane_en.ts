<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Actions</name>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>Create new file</source>
        <translation>Create new file</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Open new file</source>
        <translation>Open new file</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Save the current file</source>
        <translation>Save the current file</translation>
    </message>
    <message>
        <source>&amp;Prev&amp;iew</source>
        <translation>&amp;Prev&amp;iew</translation>
    </message>
    <message>
        <source>Preview file in browser</source>
        <translation>Preview file in browser</translation>
    </message>
    <message>
        <source>Copy to &amp;WWW</source>
        <translation>Copy to &amp;WWW</translation>
    </message>
    <message>
        <source>Copy all files to WWW</source>
        <translation>Copy all files to WWW</translation>
    </message>
    <message>
        <source>&amp;Test demo</source>
        <translation>&amp;Test demo</translation>
    </message>
    <message>
        <source>Test if correctly moved to the WWW</source>
        <translation>Test if correctly moved to the WWW</translation>
    </message>
    <message>
        <source>Stop hand-in</source>
        <translation>Stop hand-in</translation>
    </message>
    <message>
        <source>Stop the hand-in that runs</source>
        <translation>Stop the hand-in that runs</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Exit program</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Undo last edit</source>
        <translation>Undo last edit</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>&amp;Insert separator line</source>
        <translation>&amp;Insert separator line</translation>
    </message>
    <message>
        <source>Insert new separator line</source>
        <translation>Insert new separator line</translation>
    </message>
    <message>
        <source>Add &amp;row</source>
        <translation>Add &amp;row</translation>
    </message>
    <message>
        <source>Add new row to the end of file</source>
        <translation>Add new row to the end of file</translation>
    </message>
    <message>
        <source>Delete line</source>
        <translation>Delete line</translation>
    </message>
    <message>
        <source>Delete current line</source>
        <translation>Delete current line</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>Show options dialog</source>
        <translation>Show options dialog</translation>
    </message>
    <message>
        <source>First</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Move to first line</source>
        <translation>Move to first line</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Prior</translation>
    </message>
    <message>
        <source>Move to previous line</source>
        <translation>Move to previous line</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Move to next line</source>
        <translation>Move to next line</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Jump to last line</source>
        <translation>Jump to last line</translation>
    </message>
    <message>
        <source>&amp;View file</source>
        <translation>&amp;View file</translation>
    </message>
    <message>
        <source>View selected file in separate window</source>
        <translation>View selected file in separate window</translation>
    </message>
    <message>
        <source>View &amp;toolbar</source>
        <translation>View &amp;toolbar</translation>
    </message>
    <message>
        <source>View &amp;user list</source>
        <translation>View &amp;user list</translation>
    </message>
    <message>
        <source>Next user</source>
        <translation>Next user</translation>
    </message>
    <message>
        <source>Previous user</source>
        <translation>Previous user</translation>
    </message>
    <message>
        <source>View random user</source>
        <translation>View random user</translation>
    </message>
    <message>
        <source>File font...</source>
        <translation>File font...</translation>
    </message>
    <message>
        <source>Choose font for file view window</source>
        <translation>Choose font for file view window</translation>
    </message>
    <message>
        <source>Increase font size</source>
        <translation>Increase font size</translation>
    </message>
    <message>
        <source>Decrease font size</source>
        <translation>Decrease font size</translation>
    </message>
    <message>
        <source>Toggle charset</source>
        <translation>Toggle charset</translation>
    </message>
    <message>
        <source>Change between Ansi and OEM</source>
        <translation>Change between Ansi and OEM</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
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
        <translation>Usage: plovane [FOLDER | /p | /u [INDEX]]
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
</translation>
    </message>
    <message>
        <source>plovane: cannot read %1: %2</source>
        <translation>plovane: cannot read %1: %2</translation>
    </message>
    <message>
        <source>plovane: %1 (see plovane --help)</source>
        <translation>plovane: %1 (see plovane --help)</translation>
    </message>
    <message>
        <source>--make-index takes FOLDER and at most OUT</source>
        <translation>--make-index takes FOLDER and at most OUT</translation>
    </message>
    <message>
        <source>plovane: %1 was not written by --make-index; kept (--force replaces it)</source>
        <translation>plovane: %1 was not written by --make-index; kept (--force replaces it)</translation>
    </message>
    <message>
        <source>plovane: %1 was changed since --make-index wrote it, in more than the attributes of the students&apos; links; kept (--force replaces it)</source>
        <translation>plovane: %1 was changed since --make-index wrote it, in more than the attributes of the students&apos; links; kept (--force replaces it)</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>unknown option %1 for %2</source>
        <translation>unknown option %1 for %2</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>%1 takes no arguments</translation>
    </message>
    <message>
        <source>
The help page: %1
The hand-in programs (Plovane.bat, testaademo.bat): %2
</source>
        <translation>
The help page: %1
The hand-in programs (Plovane.bat, testaademo.bat): %2
</translation>
    </message>
    <message>
        <source>%1 reads one list, not %2</source>
        <translation>%1 reads one list, not %2</translation>
    </message>
</context>
<context>
    <name>CommandTemplate</name>
    <message>
        <source>Command too long after expansion: &quot;%1&quot; gives more than %2 KiB.<byte value="xd"/>
Nothing was started.</source>
        <translation>Command too long after expansion: &quot;%1&quot; gives more than %2 KiB.<byte value="xd"/>
Nothing was started.</translation>
    </message>
</context>
<context>
    <name>HandIn</name>
    <message>
        <source>A hand-in is running already: wait for its end, or stop it first</source>
        <translation>A hand-in is running already: wait for its end, or stop it first</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ended with exit status %2:%3</source>
        <translation>&quot;%1&quot; ended with exit status %2:%3</translation>
    </message>
    <message>
        <source>Hand-in stopped; nothing may have been copied</source>
        <translation>Hand-in stopped; nothing may have been copied</translation>
    </message>
    <message>
        <source>Hand-in stopped:%1</source>
        <translation>Hand-in stopped:%1</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>Cannot open the help page: no program to open it was found.<byte value="xd"/>
Install xdg-utils, or open this file in a web browser:<byte value="xd"/>
%1</source>
        <translation>Cannot open the help page: no program to open it was found.<byte value="xd"/>
Install xdg-utils, or open this file in a web browser:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>MissingFiles</name>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>%1 listed file does not exist: %2. Hand in anyway?</source>
        <translation>%1 listed file does not exist: %2. Hand in anyway?</translation>
    </message>
    <message>
        <source>%1 listed files do not exist: %2. Hand in anyway?</source>
        <translation>%1 listed files do not exist: %2. Hand in anyway?</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Version %1 (build %2)</source>
        <translation>Version %1 (build %2)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Program to help copy demos to the WWW</source>
        <translation>Program to help copy demos to the WWW</translation>
    </message>
    <message>
        <source>Free software under the GNU GPL, version 3 or later</source>
        <translation>Free software under the GNU GPL, version 3 or later</translation>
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
        <translation>Not in range [%1,%2]</translation>
    </message>
</context>
<context>
    <name>TClassOverview</name>
    <message>
        <source>list cannot be read: %1</source>
        <translation>list cannot be read: %1</translation>
    </message>
    <message>
        <source>lines %1: %2 are read as comments; a task is written %3</source>
        <translation>lines %1: %2 are read as comments; a task is written %3</translation>
    </message>
</context>
<context>
    <name>TDemoList</name>
    <message>
        <source>File &quot;%1&quot; was changed by another program!<byte value="xd"/>
 Overwrite?</source>
        <translation>File &quot;%1&quot; was changed by another program!<byte value="xd"/>
 Overwrite?</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; exists!<byte value="xd"/>
 Overwrite?</source>
        <translation>File &quot;%1&quot; exists!<byte value="xd"/>
 Overwrite?</translation>
    </message>
    <message>
        <source>Can not read the file: %1<byte value="xd"/>
%2</source>
        <translation>Can not read the file: %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>%1 is %2</source>
        <translation>%1 is %2</translation>
    </message>
    <message>
        <source>%1 (cannot be read)</source>
        <translation>%1 (cannot be read)</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; was changed by another program!<byte value="xd"/>
 Read it again and drop the changes made here?</source>
        <translation>File &quot;%1&quot; was changed by another program!<byte value="xd"/>
 Read it again and drop the changes made here?</translation>
    </message>
    <message>
        <source>Can not save the file: %1<byte value="xd"/>
The list holds text that is not valid UTF-8</source>
        <translation>Can not save the file: %1<byte value="xd"/>
The list holds text that is not valid UTF-8</translation>
    </message>
    <message>
        <source>Can not save the file: %1<byte value="xd"/>
%2</source>
        <translation>Can not save the file: %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; modified!<byte value="xd"/>
 Save?</source>
        <translation>File &quot;%1&quot; modified!<byte value="xd"/>
 Save?</translation>
    </message>
    <message>
        <source>Only &quot;%1&quot; is allowed to open!</source>
        <translation>Only &quot;%1&quot; is allowed to open!</translation>
    </message>
    <message>
        <source>File must be in same disk with %1</source>
        <translation>File must be in same disk with %1</translation>
    </message>
    <message>
        <source>File must be in same tree with %1</source>
        <translation>File must be in same tree with %1</translation>
    </message>
    <message>
        <source>Directory names not allowed </source>
        <translation>Directory names not allowed </translation>
    </message>
    <message>
        <source>File name is not valid UTF-8</source>
        <translation>File name is not valid UTF-8</translation>
    </message>
    <message>
        <source>File name cannot be written in the list (a line break or another control character, &quot;=&quot;, or blanks at its ends)</source>
        <translation>File name cannot be written in the list (a line break or another control character, &quot;=&quot;, or blanks at its ends)</translation>
    </message>
</context>
<context>
    <name>TFormOptions</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>User options</source>
        <translation>User options</translation>
    </message>
    <message>
        <source>Admin options</source>
        <translation>Admin options</translation>
    </message>
    <message>
        <source>T&amp;ype</source>
        <translation>T&amp;ype</translation>
    </message>
    <message>
        <source>Seletc the type of the meeting</source>
        <translation>Seletc the type of the meeting</translation>
    </message>
    <message>
        <source>Select number of meeting</source>
        <translation>Select number of meeting</translation>
    </message>
    <message>
        <source>&amp;Demo nr</source>
        <translation>&amp;Demo nr</translation>
    </message>
    <message>
        <source>Plo&amp;vane</source>
        <translation>Plo&amp;vane</translation>
    </message>
    <message>
        <source>Text written to Vorna</source>
        <translation>Text written to Vorna</translation>
    </message>
    <message>
        <source>Pa&amp;sswd</source>
        <translation>Pa&amp;sswd</translation>
    </message>
    <message>
        <source>Name of the extra directory </source>
        <translation>Name of the extra directory </translation>
    </message>
    <message>
        <source>&amp;Path</source>
        <translation>&amp;Path</translation>
    </message>
    <message>
        <source>Path to save the file</source>
        <translation>Path to save the file</translation>
    </message>
    <message>
        <source>&amp;Course</source>
        <translation>&amp;Course</translation>
    </message>
    <message>
        <source>Write the mnemonic for the course</source>
        <translation>Write the mnemonic for the course</translation>
    </message>
    <message>
        <source>&amp;User</source>
        <translation>&amp;User</translation>
    </message>
    <message>
        <source>The user name in FTP transfer</source>
        <translation>The user name in FTP transfer</translation>
    </message>
    <message>
        <source>&amp;Transfer mode</source>
        <translation>&amp;Transfer mode</translation>
    </message>
    <message>
        <source>Put f here for FTP-transfer</source>
        <translation>Put f here for FTP-transfer</translation>
    </message>
    <message>
        <source>Show wi&amp;zard</source>
        <translation>Show wi&amp;zard</translation>
    </message>
    <message>
        <source>Show wizard before new file</source>
        <translation>Show wizard before new file</translation>
    </message>
    <message>
        <source>Show &amp;options</source>
        <translation>Show &amp;options</translation>
    </message>
    <message>
        <source>Show options before new file</source>
        <translation>Show options before new file</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>The language of the windows; Automatic follows the desktop</source>
        <translation>The language of the windows; Automatic follows the desktop</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>The language changes at the next start.</translation>
    </message>
    <message>
        <source>&amp;Filename</source>
        <translation>&amp;Filename</translation>
    </message>
    <message>
        <source>Name to save the file</source>
        <translation>Name to save the file</translation>
    </message>
    <message>
        <source>Co&amp;mmand</source>
        <translation>Co&amp;mmand</translation>
    </message>
    <message>
        <source>Command to execute for  filetransfer</source>
        <translation>Command to execute for  filetransfer</translation>
    </message>
    <message>
        <source>Prev&amp;iew command</source>
        <translation>Prev&amp;iew command</translation>
    </message>
    <message>
        <source>Command to execute for preview</source>
        <translation>Command to execute for preview</translation>
    </message>
    <message>
        <source>&amp;Test demo cmd</source>
        <translation>&amp;Test demo cmd</translation>
    </message>
    <message>
        <source>Command to execute for  testing transfer</source>
        <translation>Command to execute for  testing transfer</translation>
    </message>
    <message>
        <source>FT&amp;P cmd</source>
        <translation>FT&amp;P cmd</translation>
    </message>
    <message>
        <source>Command to execute for FTP file transfer</source>
        <translation>Command to execute for FTP file transfer</translation>
    </message>
    <message>
        <source>WWW-url</source>
        <translation>WWW-url</translation>
    </message>
    <message>
        <source>Base-URL for user things</source>
        <translation>Base-URL for user things</translation>
    </message>
    <message>
        <source>Courses</source>
        <translation>Courses</translation>
    </message>
    <message>
        <source>Separate possible cources by ,</source>
        <translation>Separate possible cources by ,</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Store the user options and close</source>
        <translation>Store the user options and close</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Store the user options and use them now; the dialog stays open</source>
        <translation>Store the user options and use them now; the dialog stays open</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>Put every field back to what is stored; the dialog stays open</source>
        <translation>Put every field back to what is stored; the dialog stays open</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Put every field back as it was and close, storing nothing</source>
        <translation>Put every field back as it was and close, storing nothing</translation>
    </message>
</context>
<context>
    <name>TFormOverview</name>
    <message>
        <source>Overview</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>%1
%2 claimed</source>
        <translation>%1
%2 claimed</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Cannot write %1:<byte value="xd"/>
%2</source>
        <translation>Cannot write %1:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
</context>
<context>
    <name>TFormPlovane</name>
    <message>
        <source>txt (*.txt);;all (*)</source>
        <translation>txt (*.txt);;all (*)</translation>
    </message>
    <message>
        <source>The task&apos;s number without the T: 1, a5, a range 1-3 or a list 2,4 (the list shows [T1:2])</source>
        <translation>The task&apos;s number without the T: 1, a5, a range 1-3 or a list 2,4 (the list shows [T1:2])</translation>
    </message>
    <message>
        <source>Making the preview...</source>
        <translation>Making the preview...</translation>
    </message>
    <message>
        <source>Preview done</source>
        <translation>Preview done</translation>
    </message>
    <message>
        <source>Copying to WWW...</source>
        <translation>Copying to WWW...</translation>
    </message>
    <message>
        <source>Copy to WWW done</source>
        <translation>Copy to WWW done</translation>
    </message>
    <message>
        <source>Testing demo...</source>
        <translation>Testing demo...</translation>
    </message>
    <message>
        <source>Test demo done</source>
        <translation>Test demo done</translation>
    </message>
    <message>
        <source>File&amp;name:</source>
        <translation>File&amp;name:</translation>
    </message>
    <message>
        <source>&amp;Task:</source>
        <translation>&amp;Task:</translation>
    </message>
    <message>
        <source>&amp;Points:</source>
        <translation>&amp;Points:</translation>
    </message>
    <message>
        <source>&amp;Comment:</source>
        <translation>&amp;Comment:</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Listed files that do not exist</source>
        <translation>Listed files that do not exist</translation>
    </message>
    <message>
        <source>Hand-in</source>
        <translation>Hand-in</translation>
    </message>
    <message>
        <source>Name for the new file</source>
        <translation>Name for the new file</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>&quot;%1&quot; failed</source>
        <translation>&quot;%1&quot; failed</translation>
    </message>
    <message>
        <source>Hand-in stopped</source>
        <translation>Hand-in stopped</translation>
    </message>
    <message>
        <source>%1 missing</source>
        <translation>%1 missing</translation>
    </message>
    <message>
        <source>A hand-in is still running: %1. Stop it and close the window?</source>
        <translation>A hand-in is still running: %1. Stop it and close the window?</translation>
    </message>
</context>
<context>
    <name>TFormUserList</name>
    <message>
        <source>Overview</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Overview: %1</source>
        <translation>Overview: %1</translation>
    </message>
    <message>
        <source>Overview: %1, no group</source>
        <translation>Overview: %1, no group</translation>
    </message>
    <message>
        <source>Overview: %1, group %2</source>
        <translation>Overview: %1, group %2</translation>
    </message>
    <message>
        <source>User list</source>
        <translation>User list</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Click on &quot;File&quot; to choose the index file</source>
        <translation>Click on &quot;File&quot; to choose the index file</translation>
    </message>
    <message>
        <source>&amp;Sort</source>
        <translation>&amp;Sort</translation>
    </message>
    <message>
        <source>Sort by points</source>
        <translation>Sort by points</translation>
    </message>
    <message>
        <source>&amp;Task</source>
        <translation>&amp;Task</translation>
    </message>
    <message>
        <source>Make index...</source>
        <translation>Make index...</translation>
    </message>
    <message>
        <source>Make an index of the students&apos; folders in a folder</source>
        <translation>Make an index of the students&apos; folders in a folder</translation>
    </message>
    <message>
        <source>Overview...</source>
        <translation>Overview...</translation>
    </message>
    <message>
        <source>Who claimed which task</source>
        <translation>Who claimed which task</translation>
    </message>
    <message>
        <source>Each once</source>
        <translation>Each once</translation>
    </message>
    <message>
        <source>Random picks nobody twice before everyone has been picked</source>
        <translation>Random picks nobody twice before everyone has been picked</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Choose random student</source>
        <translation>Choose random student</translation>
    </message>
    <message>
        <source>Cannot read the index file %1:<byte value="xd"/>
%2<byte value="xd"/>
The students read before the error are shown.</source>
        <translation>Cannot read the index file %1:<byte value="xd"/>
%2<byte value="xd"/>
The students read before the error are shown.</translation>
    </message>
    <message>
        <source>Cannot read the index file %1:<byte value="xd"/>
%2</source>
        <translation>Cannot read the index file %1:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>%1 list could not be read:</source>
        <translation>%1 list could not be read:</translation>
    </message>
    <message>
        <source>%1 lists could not be read:</source>
        <translation>%1 lists could not be read:</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>No student to pick.</source>
        <translation>No student to pick.</translation>
    </message>
    <message>
        <source>No student&apos;s list holds task %1.</source>
        <translation>No student&apos;s list holds task %1.</translation>
    </message>
    <message>
        <source>Everyone has been picked: starting over</source>
        <translation>Everyone has been picked: starting over</translation>
    </message>
    <message>
        <source>Make index of the folder</source>
        <translation>Make index of the folder</translation>
    </message>
    <message>
        <source>The file %1 was not made by &quot;Make index...&quot;.<byte value="xd"/>
Replace it with a new index? Each student&apos;s link keeps its attributes.</source>
        <translation>The file %1 was not made by &quot;Make index...&quot;.<byte value="xd"/>
Replace it with a new index? Each student&apos;s link keeps its attributes.</translation>
    </message>
    <message>
        <source>The file %1 was changed since &quot;Make index...&quot; made it, in more than the attributes of the students&apos; links (such as their groups).<byte value="xd"/>
Replace it with a new index? Each student&apos;s link keeps its attributes.</source>
        <translation>The file %1 was changed since &quot;Make index...&quot; made it, in more than the attributes of the students&apos; links (such as their groups).<byte value="xd"/>
Replace it with a new index? Each student&apos;s link keeps its attributes.</translation>
    </message>
    <message>
        <source>Cannot make the index of %1:<byte value="xd"/>
%2</source>
        <translation>Cannot make the index of %1:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>The index %1 is written, but:</source>
        <translation>The index %1 is written, but:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>TFormViewFile</name>
    <message>
        <source>File not found</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>File view[*]</source>
        <translation>File view[*]</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Can not save the file: %1<byte value="xd"/>
%2</source>
        <translation>Can not save the file: %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; modified!<byte value="xd"/>
 Save?</source>
        <translation>File &quot;%1&quot; modified!<byte value="xd"/>
 Save?</translation>
    </message>
</context>
<context>
    <name>TFormWizard</name>
    <message>
        <source>Plovane Velho</source>
        <translation>Plovane Wizard</translation>
    </message>
    <message>
        <source>Kurssi</source>
        <translation>Course</translation>
    </message>
    <message>
        <source>Tervetuloa käyttämään Plovane:tä.
Plovane on tarkoitettu demojen ja harjoitustyön 
siirtämiseksi verkkoon.

Valitse ensin opettajan kurssillesi antama tunnus.</source>
        <translation>Welcome to Plovane.
Plovane puts your demos and your project work
on the web.

First choose the code your teacher gave your course.</translation>
    </message>
    <message>
        <source>Tyyppi</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Ensin pitää valita minkälaisesta työstä on kyse.</source>
        <translation>First choose what kind of work this is.</translation>
    </message>
    <message>
        <source>Valitse työn tyyppi</source>
        <translation>Choose the kind of work</translation>
    </message>
    <message>
        <source>Valitse ensin jokin työn tyyppi.</source>
        <translation>Choose a kind of work first.</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>Sitten valitse monesko kerta.</source>
        <translation>Then choose which meeting it is.</translation>
    </message>
    <message>
        <source>Monesko tehtäväkerta</source>
        <translation>Number of the meeting</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Siirto voidaan tehdä joko kopioimalla tai FTP:llä.

Kopiointi toimii Lumeran koneisiin (suositus).
FTP-siirtoa tarvitaan muihin koneisiin.</source>
        <translation>Your files can be copied or sent by FTP.

Copying works on Lumera&apos;s machines (recommended).
FTP is needed for other machines.</translation>
    </message>
    <message>
        <source>Käytätkö FTP-siirtoa (muista, harvinainen!)</source>
        <translation>Use FTP (remember: rarely needed!)</translation>
    </message>
    <message>
        <source>Salasana</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Siirron kohdepaikan hakemisto kannattaa piilottaa muilta.  
Keksi hyvä &quot;leikkisalasana&quot;, jota kaverisi eivät ihan heti arvaa.
Salasanaan vain niitä merkkejä, jotka kelpaavat tiedoston nimeen.
Älä laita sellaista salasanaa, jota käytät oikeana salasanana,
sillä tämän salasanan turvallisuus ei ole 100%.</source>
        <translation>It is wise to hide the folder your files go to from others.
Think of a good &quot;play password&quot; your friends will not guess at once.
Use only characters that a file name may hold.
Do not use a password that you use as a real password:
this one is not 100% safe.</translation>
    </message>
    <message>
        <source>Salasana ei voi olla tyhjä, sillä se on piilotetun hakemiston nimi.</source>
        <translation>The password cannot be empty: it is the name of the hidden folder.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Koska käytät FTP-siirtoa, sinun pitää kirjoittaa tarkkaan se kone ja 
URL joka on kotisivujesi juurihakemisto. Esimerkiksi:


</source>
        <translation>As you use FTP, write exactly the machine and the URL
of the root folder of your home pages. For example:


</translation>
    </message>
    <message>
        <source>Kotisivujesi juuri</source>
        <translation>Home page root</translation>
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
        <translation>You are ready to start using Plovane.
Read the following carefully, then press OK.
After OK, drag your answers onto the files.txt area, from
the file manager for example. Give each answer the number
of its task and the points you have earned for it.

Remember to type the following text as Plovane in Vorna.
A click copies it to the clipboard: then paste it
into the Plovane box in Vorna.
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
        <translation>You are ready to start using Plovane. Drag the files
of your project work onto the area that comes next,
from the file manager for example.</translation>
    </message>
    <message>
        <source>Minun sähköpostiosoite on eri muotoa</source>
        <translation>My e-mail address has another form</translation>
    </message>
</context>
<context>
    <name>TFrameWizard</name>
    <message>
        <source>Edellinen</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Palaa edelliselle sivulle</source>
        <translation>Go back to the previous page</translation>
    </message>
    <message>
        <source>Seuraava</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Siirry seuraavalle sivulle</source>
        <translation>Go on to the next page</translation>
    </message>
    <message>
        <source>Peruuta</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Lopeta Velhon käyttö</source>
        <translation>Close the wizard</translation>
    </message>
</context>
<context>
    <name>TIndexWriter</name>
    <message>
        <source>did not read %1: it is a link (the folder&apos;s name is written)</source>
        <translation>did not read %1: it is a link (the folder&apos;s name is written)</translation>
    </message>
    <message>
        <source>cannot read the folder %1: %2</source>
        <translation>cannot read the folder %1: %2</translation>
    </message>
    <message>
        <source>skipped a folder whose name holds a line break or a double quote, or is not UTF-8: %1</source>
        <translation>skipped a folder whose name holds a line break or a double quote, or is not UTF-8: %1</translation>
    </message>
    <message>
        <source>cannot read all of the folder %1: %2</source>
        <translation>cannot read all of the folder %1: %2</translation>
    </message>
    <message>
        <source>cannot look into the folder %1: %2 (0 points written)</source>
        <translation>cannot look into the folder %1: %2 (0 points written)</translation>
    </message>
    <message>
        <source>cannot read %1: %2 (0 points written)</source>
        <translation>cannot read %1: %2 (0 points written)</translation>
    </message>
    <message>
        <source>the index must lie in %1, where the user list looks for the students&apos; folders</source>
        <translation>the index must lie in %1, where the user list looks for the students&apos; folders</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation>Unable to write to %1: %2</translation>
    </message>
    <message>
        <source>the section or key name cannot be stored</source>
        <translation>the section or key name cannot be stored</translation>
    </message>
    <message>
        <source>the file is locked by another program</source>
        <translation>the file is locked by another program</translation>
    </message>
</context>
<context>
    <name>TIniReadOrder</name>
    <message>
        <source>%1
Stop showing errors?</source>
        <translation>%1
Stop showing errors?</translation>
    </message>
    <message>
        <source>Settings could not be saved to %1</source>
        <translation>Settings could not be saved to %1</translation>
    </message>
</context>
<context>
    <name>TListFile</name>
    <message>
        <source>a folder, not a list file</source>
        <translation>a folder, not a list file</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>not a text file</source>
        <translation>not a text file</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is read as a comment; a task is written %3</source>
        <translation>line %1: &quot;%2&quot; is read as a comment; a task is written %3</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restore</translation>
    </message>
</context>
<context>
    <name>TStartedCommand</name>
    <message>
        <source>%1 is not executable</source>
        <translation>%1 is not executable</translation>
    </message>
    <message>
        <source>the command line is empty</source>
        <translation>the command line is empty</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 is a folder</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>no such program in the working folder, on PATH or in %1</source>
        <translation>no such program in the working folder, on PATH or in %1</translation>
    </message>
    <message>
        <source>Nothing to start: the command line is empty</source>
        <translation>Nothing to start: the command line is empty</translation>
    </message>
    <message>
        <source>Can not start %1: %2</source>
        <translation>Can not start %1: %2</translation>
    </message>
    <message>
        <source>the working folder %1 does not exist</source>
        <translation>the working folder %1 does not exist</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>plovane: cannot open the display %1 (%2)</source>
        <translation>plovane: cannot open the display %1 (%2)</translation>
    </message>
    <message>
        <source>plovane: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)</source>
        <translation>plovane: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)</translation>
    </message>
</context>
</TS>
